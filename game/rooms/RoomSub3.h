#pragma once
// Node 15 "sub3" (ocean thread): a corridor room inside the sunken submarine,
// with the submarine rooms' script and sound (SubRoom).
// Remembers nothing of its own.

#include "game/rooms/SubRoom.h"

class RoomSub3 : public SubRoom {
 public:
  RoomSub3();
};
