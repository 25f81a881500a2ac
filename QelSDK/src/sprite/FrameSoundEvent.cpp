/*
 * Plays the held sound and returns false, never stopping the track.
 */
#include "QelSDK/src/sprite/FrameSoundEvent.h"

namespace Qel {

bool FrameSoundEvent::Fire(int, int, int) {
  if (sound_) sound_->Play();
  return false;
}

}  // namespace Qel
