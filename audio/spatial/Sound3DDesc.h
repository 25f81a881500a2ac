#pragma once
// What a 3D sound is: its file, how it is played and its 3D block.

#include <string>

#include "audio/spatial/Sound3DParams.h"

namespace Audio {

struct Sound3DDesc {
  std::string path;  // a mono WAV or Ogg Vorbis file
  bool streaming = false;
  bool looping = false;
  bool music = false;
  int priority = 0;  // used by the unloading order only
  Sound3DParams params;
};

}  // namespace Audio
