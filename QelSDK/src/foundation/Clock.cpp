/*
 * Derives its reading from another time source by subtracting an offset; setting and resuming only
 * change that offset.
 */
#include "QelSDK/src/foundation/Clock.h"

#include "QelSDK/src/foundation/SystemClock.h"

namespace Qel {

Clock::Clock(TimeSource* source) : source_(source ? source : GetSystemClock()) { offset_ = SourceTime(); }

int Clock::SourceTime() const {
  // Without any time source (no system clock alive) time stands at 0.
  return source_ ? source_->GetTime() : 0;
}

int Clock::GetTime() const { return TimeDiff(paused_ ? pauseStart_ : SourceTime(), offset_); }

// With the source at 5000, SetTime(200) stores 4800.
void Clock::SetTime(int ms) { offset_ = TimeDiff(SourceTime(), ms); }

void Clock::Pause(bool pause) {
  if (pause) {
    pauseStart_ = SourceTime();
    paused_ = true;
    return;
  }
  if (!paused_) return;
  // Paused at 3000 and resumed at 4500, an offset of 1000 becomes 2500, so the reading stays 2000.
  offset_ = TimeSum(offset_, TimeDiff(SourceTime(), pauseStart_));
  paused_ = false;
  pauseStart_ = -1;
}

}  // namespace Qel
