#pragma once
// What a 2D sound is: its file and how it is played.

#include <string>

namespace Audio {

struct SoundDesc {
  std::string path;  // full file name; the ending chooses the loader ("wav" or "ogg")
  bool streaming = false;
  bool looping = false;
  bool music = false;  // music volume category instead of the sound category
  int priority = 0;    // used by the unloading order only
  float volume = 1.0f;
  float pan = 0.0f;
  float frequency = 1.0f;  // factor of the data's own rate
  int position = 0;        // start position in bytes

  void Reset() { *this = SoundDesc(); }
};

}  // namespace Audio
