#pragma once
// The character the player steers.

#include <string>

#include "Character.h"

class Player : public Character {
 public:
  Player(const std::string& name, const std::string& sprite) : Character(name, sprite) {}
};
