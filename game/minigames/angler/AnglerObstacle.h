#pragma once
// A rock of the angler chase ("obstacle<n>", sprite "Angler_rocks"), showing
// one of the rock shapes; the cells it covers are blocked for every fish.

#include <string>

#include "game/minigames/angler/AnglerBaseObject.h"

class AnglerObstacle : public AnglerBaseObject {
 public:
  static constexpr const char* kSprite = "Angler_rocks";

  // `index`: the number of rocks made before it.
  AnglerObstacle(int index, GameNode& node);

  bool IsObstacle() const override { return true; }
};
