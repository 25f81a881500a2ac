#pragma once
// A movie's sound on the game's sound device: the samples the movie decodes
// are streamed into a looping one-second secondary buffer of the software
// mixer, a little ahead of the play cursor. When the movie falls behind, the
// buffer plays silence instead of old samples.

#include <cstdint>
#include <memory>

#include "platform/movie/MovieSoundSink.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace Qel {

class MovieSoundStream final : public Platform::MovieSoundSink {
 public:
  explicit MovieSoundStream(std::shared_ptr<Platform::SoundDevice> device);
  ~MovieSoundStream() override;

  bool Open(int sampleRate, int channels) override;
  size_t Room() override;
  void Write(std::span<const int16_t> samples) override;
  void Pause(bool paused) override;
  void Close() override;

  // Bytes written and not yet played.
  uint32_t GetQueuedBytes() const { return queued_; }

 private:
  void Sync();
  void Silence(uint32_t offset, uint32_t bytes);

  std::shared_ptr<Platform::SoundDevice> device_;
  std::shared_ptr<Platform::SoundBuffer> buffer_;
  uint32_t size_ = 0;
  uint32_t blockAlign_ = 0;
  uint32_t writePos_ = 0;
  uint32_t lastPlay_ = 0;
  uint32_t queued_ = 0;
  bool paused_ = true;
};

}  // namespace Qel
