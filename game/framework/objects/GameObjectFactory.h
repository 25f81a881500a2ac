#pragma once
// Makes game objects by class keyword (compared without regard to case): text,
// ambient, background, changenodebutton, exitbutton, gamebutton, clickable,
// character, npc, player, talkinghead, simpleclickpoint, vanishingclickpoint,
// multistateclickpoint, emitterclickpoint. Sprite objects run on the game
// clock. An unknown keyword makes nothing (a line in the debug log); a sprite
// that cannot be loaded throws.

#include <memory>
#include <string>

#include "game/framework/objects/GenericObject.h"

class GameObjectFactory {
 public:
  static std::unique_ptr<GenericObject> CreateObject(const std::string& keyword, const std::string& name,
                                                     const std::string& sprite);
};
