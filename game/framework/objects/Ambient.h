#pragma once
// A plain animated sprite that takes no input.

#include <string>

#include "game/framework/objects/SpriteObject.h"

class Ambient : public SpriteObject {
 public:
  Ambient(const std::string& name, const std::string& sprite, int clockKind = kGameClock)
      : SpriteObject(name, sprite, clockKind) {}
};
