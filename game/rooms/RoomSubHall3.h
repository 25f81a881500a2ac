#pragma once
// Node 18 "subhall3" (ocean thread): the third hall of the sunken submarine, with
// the submarine rooms' script and sound (SubRoom); its east way leads to the
// torpedo room.
// Remembers nothing of its own.

#include "game/rooms/SubRoom.h"

class RoomSubHall3 : public SubRoom {
 public:
  RoomSubHall3();
};
