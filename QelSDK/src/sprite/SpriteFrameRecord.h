#pragma once
// One frame of an animation record of a sprite file, as stored.

#include <cstdint>
#include <string>

namespace Qel {

struct SpriteFrameRecord {
  // Flag bits of a frame record.
  static constexpr uint32_t kHasLegacyValue = 0x08;  // versions below 5
  static constexpr uint32_t kHasDurationDelta = 0x04;
  static constexpr uint32_t kHasEvent = 0x10;
  static constexpr uint32_t kHasLegacyText1 = 0x20;  // versions below 7
  static constexpr uint32_t kHasLegacyText2 = 0x40;
  static constexpr uint32_t kHasLegacyText3 = 0x80;
  static constexpr uint32_t kHasLegacyText4 = 0x100;
  static constexpr uint32_t kHasPause = 0x400;

  int16_t imageIndex = 0;  // 1-based into the image list
  uint32_t flags = 0;
  int16_t durationDelta = 0;  // 0 without kHasDurationDelta
  std::string eventText;      // empty without kHasEvent
  int16_t pauseMin = 0;       // both 0 without kHasPause
  int16_t pauseMax = 0;
};

}  // namespace Qel
