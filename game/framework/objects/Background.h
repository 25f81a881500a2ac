#pragma once
// A node's background picture: a plain sprite on the game clock.

#include <string>

#include "game/framework/objects/SpriteObject.h"

class Background : public SpriteObject {
 public:
  Background(const std::string& name, const std::string& sprite) : SpriteObject(name, sprite, kGameClock) {}
};
