#pragma once
// RIFF bytes read through one of the library's streams.

#include "audio/core/IAudioStream.h"
#include "platform/sound/RiffSource.h"

namespace Audio {

class StreamRiffSource final : public Platform::RiffSource {
 public:
  explicit StreamRiffSource(IAudioStream& stream);

  int64_t Read(void* buffer, size_t count) override;
  bool Seek(uint64_t position) override;
  int64_t Size() override { return size_; }

 private:
  IAudioStream& stream_;
  int64_t size_ = -1;
};

}  // namespace Audio
