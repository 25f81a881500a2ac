#pragma once
// A notification of the music performance, taken by the notification step.

#include <cstdint>

namespace Audio {

struct PerformanceMessage {
  enum class Type { kMeasureAndBeat, kPerformance, kSegment };
  // Options of performance messages.
  static constexpr uint32_t kMusicAlmostEnded = 2;
  // Options of segment messages.
  static constexpr uint32_t kSegmentStart = 0;
  static constexpr uint32_t kSegmentEnd = 1;

  Type type = Type::kPerformance;
  uint32_t option = 0;
};

}  // namespace Audio
