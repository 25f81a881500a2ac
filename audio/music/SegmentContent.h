#pragma once
// What a segment plays, as its performance holds it: a Standard MIDI file
// (rendered by the performance's synthesiser) or sampled sound converted to the
// performance's stereo rate.

#include <cstdint>
#include <vector>

namespace Audio {

struct SegmentContent {
  enum class Kind { kNone, kMidi, kSampled };

  Kind kind = Kind::kNone;
  std::vector<uint8_t> midiFile;  // kMidi: the file's bytes
  int song = -1;                  // kMidi: the song on the performance's synthesiser once downloaded
  std::vector<float> frames;      // kSampled: interleaved stereo at the performance's rate
  uint32_t rate = 0;              // kSampled: the rate `frames` was made for

  uint64_t FrameCount() const { return frames.size() / 2; }
};

}  // namespace Audio
