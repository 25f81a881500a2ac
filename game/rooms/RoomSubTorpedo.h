#pragma once
// Node 19 "subtorpedo" (ocean thread): a short scene in the torpedo room of
// the sunken submarine, played by the objects of its object file, without
// characters, HUD or room data. When the sequence of the object "lusa" ends,
// or on Space, it goes on to the abyss (node 21); a scene without "lusa" goes
// on with Space alone. Clicks do nothing. Remembers nothing.

#include "game/framework/nodes/StoryRoom.h"

class RoomSubTorpedo : public StoryRoom {
 public:
  void Enter() override;
  void Leave() override;

 protected:
  void OnSkip() override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  void LeaveToAbyss();

  GenericObject* lusa_ = nullptr;
};
