#include "game/minigames/angler/AnglerPCFish.h"

namespace {

constexpr float kFleeFactor = 2.0f;

}  // namespace

AnglerPCFish::AnglerPCFish(const std::string& name, const std::string& sprite, GameNode& node)
    : AnglerFish(name, sprite, node) {}

void AnglerPCFish::Reset() {
  Stop();
  // A game that ends during a flight must not leave the next one the
  // doubled speed.
  EndFlee();
  ClearPath();
  Stop();
}

void AnglerPCFish::Flee(float x, float y) {
  SaveSpeed();
  fleeing_ = true;
  SetSwimSpeed(GetSwimSpeed() * kFleeFactor);
  PlanPath(x, y);
}

void AnglerPCFish::EndFlee() {
  if (!fleeing_) return;
  fleeing_ = false;
  SetSwimSpeed(savedSpeed_);
}
