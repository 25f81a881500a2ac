#pragma once
// Lusa ("Lusa", sprite "anglnpc_lusa"), who waits on the field to read by the
// angler's light, and flees when a fish catches her.

#include "game/minigames/angler/AnglerPCFish.h"

class AnglerLusa : public AnglerPCFish {
 public:
  static constexpr const char* kName = "Lusa";
  static constexpr const char* kSprite = "anglnpc_lusa";

  explicit AnglerLusa(GameNode& node);
};
