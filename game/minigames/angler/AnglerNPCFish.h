#pragma once
// A computer fish of the angler chase: it swims its patrol route, point after
// point, round and round.

#include <string>

#include "game/minigames/angler/AnglerFish.h"

class AnglerNPCFish : public AnglerFish {
 public:
  // The finer turning of the angler and the patrol fish.
  static constexpr int kFineHeadingFrames = 16;

  AnglerNPCFish(const std::string& name, const std::string& sprite, GameNode& node, int depth = kDepth);

  void Steer() override {}
  void OnPathEnd() override { NextPatrolPoint(); }
};
