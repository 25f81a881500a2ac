#pragma once
// A patrol fish ("patrol<n>", sprite "anglnpc_squid"): it swims its route and
// makes Belvan flee when it touches him.

#include "game/minigames/angler/AnglerNPCFish.h"

class AnglerPatrolFish : public AnglerNPCFish {
 public:
  static constexpr const char* kSprite = "anglnpc_squid";

  // `index`: the number of patrol fish made before it.
  AnglerPatrolFish(int index, GameNode& node);

  void Steer() override { TurnStep(); }
  int HeadingFrameCount() const override { return kFineHeadingFrames; }
};
