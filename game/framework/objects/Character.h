#pragma once
// A clickable character of a room, on the game clock.

#include <string>

#include "game/framework/objects/Clickable.h"

class Character : public Clickable {
 public:
  Character(const std::string& name, const std::string& sprite) : Clickable(name, sprite, kGameClock) {}
};
