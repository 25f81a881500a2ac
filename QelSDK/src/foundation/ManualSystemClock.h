#pragma once
// A system clock whose time moves only when told: tests and fixed-step headless
// runs register one for as long as it lives; the real clock is back afterwards.
// Clocks built while it is registered keep running on it, so it must outlive them
// (or at least every later reading of them).

#include "QelSDK/src/foundation/SystemClock.h"

namespace Qel {

class ManualSystemClock : public SystemClock {
 public:
  explicit ManualSystemClock(int startTime = 0) : time_(startTime) {}

  int GetTime() const override { return time_; }
  void SetTime(int ms) { time_ = ms; }
  void Advance(int ms) { time_ = TimeSum(time_, ms); }

 private:
  int time_;
};

}  // namespace Qel
