#pragma once
// Where a movie's sound goes: the host's sound output streams the decoded
// samples (16-bit signed, interleaved) while the movie plays.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

class MovieSoundSink {
 public:
  virtual ~MovieSoundSink() = default;
  // Prepares for samples of that rate and channel count (1 or 2); false when
  // the output cannot take them.
  virtual bool Open(int sampleRate, int channels) = 0;
  // Sample frames the sink can take now.
  virtual size_t Room() = 0;
  // Queues samples (whole frames); they play in order.
  virtual void Write(std::span<const int16_t> samples) = 0;
  virtual void Pause(bool paused) = 0;
  // Stops the sound at once.
  virtual void Close() = 0;
};

}  // namespace Platform
