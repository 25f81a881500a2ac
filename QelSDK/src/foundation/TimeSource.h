#pragma once
// The base of every clock: a time in whole milliseconds, read live with GetTime or
// as sampled once per frame by Update.

#include <cstdint>

namespace Qel {

// Millisecond arithmetic that wraps like the 32-bit counter it comes from, so that
// differences stay right when the counter passes its end.
constexpr int TimeSum(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
constexpr int TimeDiff(int later, int earlier) {
  return static_cast<int>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

class TimeSource {
 public:
  TimeSource() = default;
  TimeSource(const TimeSource&) = default;
  TimeSource& operator=(const TimeSource&) = default;
  virtual ~TimeSource() = default;

  // The current time in milliseconds.
  virtual int GetTime() const = 0;

  // Samples the current time as this frame's time and returns it.
  int Update();
  // The time sampled by the last Update (0 before the first).
  int GetFrameTime() const { return frameTime_; }

 private:
  int frameTime_ = 0;
};

}  // namespace Qel
