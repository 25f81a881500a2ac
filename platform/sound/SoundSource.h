#pragma once
// Sound that is made while the mixer renders (a synthesiser, a performance of
// several parts), instead of being read from a buffer. The mixer calls Mix with
// its lock held: a source must not call back into its device from there.

#include <cstdint>

namespace Platform {

class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // Adds `frames` stereo frames at `rate` Hz to `mix` (interleaved left, right;
  // full scale is 32768).
  virtual void Mix(float* mix, uint32_t frames, uint32_t rate) = 0;
};

}  // namespace Platform
