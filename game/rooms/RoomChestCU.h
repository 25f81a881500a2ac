#pragma once
// Node 33 "chestcu" (tank thread): a close-up of the treasure chest's lock
// with five keys. The lock shows one of five key holes, drawn once per game
// (RoomChestCUData); the player tries one key, and the room returns to the
// Bubbles room (node 32), which judges ProgressState::chestKeyResult: 1 the
// right key, 0 a wrong one, 2 none tried ("exitbut" or Escape).

#include "game/framework/nodes/StoryRoom.h"

class RoomChestCU : public StoryRoom {
 public:
  static constexpr int kHoleCount = 5;

  void Enter() override;
  void Leave() override;

 protected:
  void OnFirstFrame() override;
  void OnClicked(GenericObject* object) override;
};
