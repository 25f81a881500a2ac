/*
 * Swims a planned path's first leg at turbo speed and later legs at the saved speed.
 */
#include "game/minigames/angler/AnglerBelvan.h"

AnglerBelvan::AnglerBelvan(GameNode& node) : AnglerPCFish(kName, kSprite, node) {}

void AnglerBelvan::Reset() {
  EndFlee();
  ClearPath();
}

void AnglerBelvan::TurboPlan(float x, float y) {
  SaveSpeed();
  // PlanPath starts the first leg at once, with the speed set here.
  SetSwimSpeed(GetTurboSpeed());
  PlanPath(x, y);
  SetSwimSpeed(GetSavedSpeed());
}
