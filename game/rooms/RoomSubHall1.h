#pragma once
// Node 16 "subhall1" (ocean thread): the first hall of the sunken submarine, with
// the submarine rooms' script and sound (SubRoom). An exit clicked on the
// right half of the screen (x 400 or more) is remembered in
// ProgressState::subHall1RightSide: the first sub room then greets the
// characters with their own swim-in instead of the hatch.
// Remembers nothing of its own.

#include "game/rooms/SubRoom.h"

class RoomSubHall1 : public SubRoom {
 public:
  RoomSubHall1();

  // Exits from this x on count as the right side.
  static constexpr float kRightSideX = 400.0f;

 protected:
  void OnExitClicked(GenericObject* hotspot) override;
};
