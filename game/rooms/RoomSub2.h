#pragma once
// Node 14 "sub2" (ocean thread): a corridor room inside the sunken submarine,
// with the submarine rooms' script and sound (SubRoom).
// Remembers nothing of its own.

#include "game/rooms/SubRoom.h"

class RoomSub2 : public SubRoom {
 public:
  RoomSub2();
};
