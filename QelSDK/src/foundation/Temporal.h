#pragma once
// The time base of an animation: a clock (null = the system clock) read live
// (mode 0) or as sampled by the clock's last per-frame Update (any other mode),
// so that every animation on that clock sees one time per frame.

#include "QelSDK/src/foundation/TimeSource.h"

namespace Qel {

class Temporal {
 public:
  explicit Temporal(TimeSource* clock = nullptr, int mode = 0) : clock_(clock), mode_(mode) {}
  virtual ~Temporal() = default;
  Temporal(const Temporal&) = default;
  Temporal& operator=(const Temporal&) = default;

  // Milliseconds; 0 when there is no clock at all.
  int GetTime() const;

  TimeSource* GetClock() const { return clock_; }
  int GetClockMode() const { return mode_; }

 private:
  TimeSource* clock_;  // not owned
  int mode_;
};

}  // namespace Qel
