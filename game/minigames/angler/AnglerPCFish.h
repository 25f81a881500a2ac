#pragma once
// A fish of the player's side (Belvan, Lusa): it can flee from the angler
// and the patrol fish at double speed, and is back at its own speed when
// the flight's path ends.

#include <string>

#include "game/minigames/angler/AnglerFish.h"

class AnglerPCFish : public AnglerFish {
 public:
  AnglerPCFish(const std::string& name, const std::string& sprite, GameNode& node);

  void Reset() override;
  void OnPathEnd() override { EndFlee(); }

  // Swims to the point at double speed.
  void Flee(float x, float y);
  void EndFlee();
  bool IsFleeing() const { return fleeing_; }

 protected:
  void SaveSpeed() { savedSpeed_ = GetSwimSpeed(); }
  float GetSavedSpeed() const { return savedSpeed_; }

 private:
  bool fleeing_ = false;
  float savedSpeed_ = 0.0f;
};
