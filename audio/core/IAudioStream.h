#pragma once
// A reference-counted byte stream from which the loaders read their files.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/core/AudioStreamStat.h"
#include "audio/core/ComResult.h"

namespace Audio {

class IAudioStream {
 public:
  enum Origin : uint32_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
  enum StatFlag : uint32_t { kStatDefault = 0, kStatNoName = 1 };

  struct Releaser {
    void operator()(IAudioStream* stream) const {
      if (stream) stream->Release();
    }
  };
  using Ptr = std::unique_ptr<IAudioStream, Releaser>;

  virtual uint32_t AddRef() = 0;
  // Drops one reference; at 0 the stream closes and returns to its pool.
  virtual uint32_t Release() = 0;
  virtual ComResult Read(void* buffer, uint32_t count, uint32_t* read) = 0;
  virtual ComResult Write(const void* data, uint32_t count, uint32_t* written) = 0;
  virtual ComResult Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) = 0;
  virtual ComResult Stat(AudioStreamStat* stat, uint32_t flag) = 0;
  // A new stream on the same file at the same position.
  virtual ComResult Clone(Ptr& clone) = 0;
  virtual ComResult Open(const std::string& path) = 0;

 protected:
  ~IAudioStream() = default;
};

using AudioStreamPtr = IAudioStream::Ptr;

}  // namespace Audio
