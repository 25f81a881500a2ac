#pragma once
// The Ogg Vorbis loader: decodes the first logical stream of a file (or of
// bytes in memory) into 16-bit little-endian PCM through vorbisfile callbacks.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/core/IAudioStream.h"
#include "audio/core/ObjectPool.h"
#include "audio/streams/IAudioLoader.h"
#include "platform/sound/WaveFormat.h"

struct OggVorbis_File;

namespace Audio {

class Vorbis final : public IAudioLoader {
 public:
  static ObjectPool<Vorbis>& Pool();
  static LoaderPtr Create();

  Vorbis();
  ~Vorbis() override;
  Vorbis(const Vorbis&) = delete;
  Vorbis& operator=(const Vorbis&) = delete;

  bool OpenMemory(const void* data, uint32_t size) override;
  bool Open(const std::string& path) override;
  bool Close() override;
  bool Read(void* buffer, uint32_t length, uint32_t& read) override;
  uint32_t GetSize() override;
  bool Rewind() override;
  const Platform::WaveFormat* GetFormat() override { return open_ ? &format_ : nullptr; }
  bool IsEOF() override { return eof_; }
  void Release() override;

  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  struct Callbacks;
  bool TakeFormat();

  int poolIndex_ = -1;
  bool open_ = false;
  std::unique_ptr<OggVorbis_File> file_;
  Platform::WaveFormat format_;
  int64_t totalSamples_ = 0;
  bool eof_ = false;
  // The memory source.
  const uint8_t* memory_ = nullptr;
  uint32_t memorySize_ = 0;
  uint32_t memoryCursor_ = 0;
  // The file source.
  AudioStreamPtr stream_;
};

}  // namespace Audio
