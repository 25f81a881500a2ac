#pragma once
// What the sprite readers parsed from a file, for callers that want more than
// the sprite (tools, tests, the mouse cursor's hot spot).

#include <cstdint>
#include <vector>

#include "QelSDK/src/sprite/SpriteAnimationRecord.h"
#include "QelSDK/src/sprite/SpriteImagePlacement.h"

namespace Qel {

struct SpriteInfo {
  int16_t defaultDuration = 0;
  std::vector<SpriteAnimationRecord> records;
  std::vector<SpriteImagePlacement> images;
};

}  // namespace Qel
