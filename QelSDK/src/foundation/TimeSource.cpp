/*
 * Stores one live reading, which GetFrameTime repeats until the next Update.
 */
#include "QelSDK/src/foundation/TimeSource.h"

namespace Qel {

int TimeSource::Update() {
  frameTime_ = GetTime();
  return frameTime_;
}

}  // namespace Qel
