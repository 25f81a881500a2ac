#pragma once
// A clock layered on another time source (the system clock or another clock) that
// can be paused, resumed and set. A clock over a paused clock stands still with it.

#include "QelSDK/src/foundation/TimeSource.h"

namespace Qel {

class Clock : public TimeSource {
 public:
  // A null source means the system clock registered now. The new clock reads 0.
  explicit Clock(TimeSource* source = nullptr);

  // (paused ? the source time at the pause : the source time) - offset.
  int GetTime() const override;

  // Makes the clock read `ms` now; a paused clock reads `ms` until it is resumed
  // and goes on from there.
  void SetTime(int ms);

  // true freezes the clock at its current reading (a clock already paused stays
  // frozen where it was first paused); false resumes it from that reading.
  void Pause(bool pause);

  bool IsPaused() const { return paused_; }
  TimeSource* GetSource() const { return source_; }

 private:
  int SourceTime() const;

  TimeSource* source_;  // not owned
  int offset_ = 0;
  bool paused_ = false;
  int pauseStart_ = -1;
};

}  // namespace Qel
