#pragma once
// The character the player steers.

#include <string>

#include "game/framework/objects/Character.h"

class Player : public Character {
 public:
  Player(const std::string& name, const std::string& sprite) : Character(name, sprite) {}
};
