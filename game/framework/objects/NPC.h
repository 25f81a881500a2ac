#pragma once
// A character the player does not steer.

#include <string>

#include "game/framework/objects/Character.h"

class NPC : public Character {
 public:
  NPC(const std::string& name, const std::string& sprite) : Character(name, sprite) {}
};
