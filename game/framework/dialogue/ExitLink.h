#pragma once
// An exit of a room: an invisible click area (owned by the room's exit list)
// that sends the characters out towards `direction` and on to `targetNode`.

class Clickable;

struct ExitLink {
  Clickable* hotspot = nullptr;
  int targetNode = 0;
  int direction = 0;
};
