/*
 * Counts frames and renews the rate on every tenth one.
 */
#include "game/framework/shell/FpsCounter.h"

#include "QelSDK/src/foundation/TimeSource.h"

void FpsCounter::FrameDone(int now) {
  ++totalFrames_;
  if (++framesSinceMeasure_ < 10) return;
  framesSinceMeasure_ = 0;
  if (measured_) {
    const int elapsed = Qel::TimeDiff(now, lastMeasureTime_);
    // Ten frames in 200 ms give 50. A zero difference keeps the previous rate and avoids a
    // division by zero.
    if (elapsed > 0) fps_ = 10000.0f / static_cast<float>(elapsed);
  }
  lastMeasureTime_ = now;
  measured_ = true;
}
