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

  // Makes a running clock read `ms` now: the offset becomes the source time
  // minus `ms`. A paused clock then reads `ms` less the time since its pause
  // began, and goes on from that reading when it is resumed.
  void SetTime(int ms);

  // true freezes the clock at its current reading; pausing a paused clock
  // starts its pause again at the source's present time, so the time between
  // the two calls is counted once the clock is resumed. false resumes the clock
  // from the reading at which its pause began.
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
