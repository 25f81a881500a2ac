#pragma once
// Node 40 "enterfilter" (tank thread): the scene of Tuli swimming into the
// filter. The pebble bag and the pebbles are used up here; when Tuli's
// sequence ends, or on space, the filter puzzle (node 41) follows.

#include "game/framework/nodes/StoryRoom.h"

class RoomEnterFilter : public StoryRoom {
 public:
  void Enter() override;
  void Leave() override;

 protected:
  void OnSkip() override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  void GoToFilter();

  GenericObject* tuli_ = nullptr;
};
