#pragma once
// The head and mouth sprite of a speaking character, driven by its animator.

#include <string>

#include "game/framework/objects/SpriteObject.h"

class TalkingHead : public SpriteObject {
 public:
  TalkingHead(const std::string& name, const std::string& sprite) : SpriteObject(name, sprite, kGameClock) {}
};
