#pragma once
// Lusa, who follows Tuli down the current; she touches obstacles with a
// small hit box of her own.

#include "game/minigames/ridecurrent/RideFish.h"

class RideLusa : public RideFish {
 public:
  static constexpr const char* kName = "lusa";
  static constexpr const char* kSprite = "rtc_lusa";
  static constexpr int kBoxWidth = 24;
  static constexpr int kBoxHeight = 10;

  explicit RideLusa(GameNode* node) : RideFish(kName, kSprite, node) { SetHitBox(kBoxWidth, kBoxHeight); }
};
