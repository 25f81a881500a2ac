#pragma once
// Belvan ("Belvan", sprite "anglnpc_belvan"), the fish the player steers
// with the mouse; holding the button swims at his turbo speed.

#include "game/minigames/angler/AnglerPCFish.h"

class AnglerBelvan : public AnglerPCFish {
 public:
  static constexpr const char* kName = "Belvan";
  static constexpr const char* kSprite = "anglnpc_belvan";

  explicit AnglerBelvan(GameNode& node);

  void Reset() override;
  // Plans a path to the point whose first leg runs at the turbo speed.
  void TurboPlan(float x, float y);
};
