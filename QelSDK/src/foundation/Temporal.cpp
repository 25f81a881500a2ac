/*
 * Picks the clock at every read, so a Temporal without its own follows whichever system clock is
 * registered then.
 */
#include "QelSDK/src/foundation/Temporal.h"

#include <cstdint>

#include "QelSDK/src/foundation/SystemClock.h"

namespace Qel {

int Temporal::GetTime() const {
  const TimeSource* clock = clock_ ? clock_ : GetSystemClock();
  if (!clock) return 0;
  return static_cast<uint8_t>(mode_) == 0 ? clock->GetTime() : clock->GetFrameTime();
}

}  // namespace Qel
