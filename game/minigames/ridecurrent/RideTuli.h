#pragma once
// Tuli on the current: the fish the mouse steers, tested against the
// obstacles by its sprite's collision box.

#include "game/minigames/ridecurrent/RideFish.h"

class RideTuli : public RideFish {
 public:
  static constexpr const char* kName = "tuli";
  static constexpr const char* kSprite = "rtc_belvan";

  explicit RideTuli(GameNode* node) : RideFish(kName, kSprite, node) {}
};
