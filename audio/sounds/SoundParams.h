/*
 * The playback settings of a sound, passed together in one call.
 */
#pragma once

namespace Audio {

struct SoundParams {
  float volume = 1.0f;
  float pan = 0.0f;
  float frequency = 1.0f;
  int position = 0;  // bytes
};

}  // namespace Audio
