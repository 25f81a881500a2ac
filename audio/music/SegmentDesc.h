#pragma once
// What a segment is: its file, whether it loops, and the performance it plays on.

#include <string>

namespace Audio {

class IDLS;

struct SegmentDesc {
  std::string path;      // a Standard MIDI file, or a WAV or Ogg Vorbis file
  bool looping = false;  // a music segment starts again when it almost ends, unless another is queued
  bool music = true;     // the music performance (one current, one queued) or the sound performance
  IDLS* dls = nullptr;   // the instruments it needs (not owned; may be null)
};

}  // namespace Audio
