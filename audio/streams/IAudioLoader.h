#pragma once
// The PCM source of a sound: a WAV or Ogg Vorbis file, or the same in memory.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/WaveFormat.h"

namespace Audio {

class IAudioLoader {
 public:
  virtual ~IAudioLoader() = default;
  // The data lies in memory (not copied: it must outlive the loader's use).
  virtual bool OpenMemory(const void* data, uint32_t size) = 0;
  virtual bool Open(const std::string& path) = 0;
  virtual bool Close() = 0;
  virtual bool Read(void* buffer, uint32_t length, uint32_t& read) = 0;
  // The PCM length in bytes.
  virtual uint32_t GetSize() = 0;
  // Back to the first PCM byte.
  virtual bool Rewind() = 0;
  // The PCM format delivered by Read (null until opened).
  virtual const Platform::WaveFormat* GetFormat() = 0;
  virtual bool IsEOF() = 0;
  // Closes and returns the loader to its pool.
  virtual void Release() = 0;

  struct Releaser {
    void operator()(IAudioLoader* loader) const {
      if (loader) loader->Release();
    }
  };
};

using LoaderPtr = std::unique_ptr<IAudioLoader, IAudioLoader::Releaser>;

}  // namespace Audio
