#pragma once
// One animation record of a sprite file, as stored.

#include <cstdint>
#include <string>
#include <vector>

#include "QelSDK/src/sprite/SpriteFrameRecord.h"

namespace Qel {

struct SpriteAnimationRecord {
  // Flag bits of an animation record.
  static constexpr uint32_t kHasDurationDelta = 0x02;
  static constexpr uint32_t kHasLegacyValue = 0x08;   // versions below 7
  static constexpr uint32_t kHasLegacyValue2 = 0x10;  // versions 5 and 6
  static constexpr uint32_t kHasLegacyValue3 = 0x20;  // versions 5 and 6

  // End modes as stored: 0 stop, 1 hold, 3 chain to `nextIndex`, anything else loops.
  static constexpr int16_t kEndStop = 0;
  static constexpr int16_t kEndHold = 1;
  static constexpr int16_t kEndLoop = 2;
  static constexpr int16_t kEndChain = 3;

  uint32_t flags = 0;
  int16_t durationDelta = 0;  // added to every frame; 0 without kHasDurationDelta
  int16_t endMode = kEndStop;
  int16_t nextIndex = -1;  // 0-based; -1 unless the end mode chains
  std::string name;        // not kept by the readers
  std::vector<SpriteFrameRecord> frames;
};

}  // namespace Qel
