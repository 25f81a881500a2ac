/*
 * Carries the mixing choices and loaded-object counts that GetStats fills in together.
 */
#pragma once

#include <cstdint>

namespace Audio {

struct AudioStats {
  bool forced2DSoftware = false;
  bool forced3DSoftware = false;
  uint32_t loaded2DSounds = 0;
  uint32_t loaded3DSounds = 0;
  uint32_t loadedSegments = 0;
};

}  // namespace Audio
