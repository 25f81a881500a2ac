#pragma once
// The WAV loader: walks the RIFF chunks of a file (or of bytes in memory),
// delivers PCM data as it is, and converts compressed data (IMA ADPCM,
// Microsoft ADPCM, mu-law, A-law) to 16-bit PCM on the fly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/core/IAudioStream.h"
#include "audio/core/ObjectPool.h"
#include "audio/streams/IAudioLoader.h"
#include "platform/sound/AcmStream.h"
#include "platform/sound/RiffReader.h"
#include "platform/sound/RiffSource.h"
#include "platform/sound/WaveFormat.h"

namespace Audio {

class Wave final : public IAudioLoader {
 public:
  static ObjectPool<Wave>& Pool();
  static LoaderPtr Create();

  Wave() = default;
  ~Wave() override;
  Wave(const Wave&) = delete;
  Wave& operator=(const Wave&) = delete;

  bool OpenMemory(const void* data, uint32_t size) override;
  bool Open(const std::string& path) override;
  bool Close() override;
  bool Read(void* buffer, uint32_t length, uint32_t& read) override;
  uint32_t GetSize() override { return pcmSize_; }
  bool Rewind() override;
  const Platform::WaveFormat* GetFormat() override { return open_ ? &format_ : nullptr; }
  bool IsEOF() override { return eof_; }
  void Release() override;

  // The format stored in the file (differs from GetFormat for compressed data).
  const Platform::WaveFormat& SourceFormat() const { return sourceFormat_; }
  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  bool OpenSource();
  bool ParseHeader();
  bool ReadConverted(uint8_t* out, uint32_t length, uint32_t& read);

  int poolIndex_ = -1;
  bool open_ = false;
  AudioStreamPtr stream_;
  std::unique_ptr<Platform::RiffSource> source_;
  std::unique_ptr<Platform::RiffReader> riff_;
  Platform::RiffReader::Chunk riffChunk_;
  Platform::RiffReader::Chunk dataChunk_;
  Platform::WaveFormat format_;
  Platform::WaveFormat sourceFormat_;
  bool converting_ = false;
  Platform::AcmStream acm_;
  uint64_t dataLeft_ = 0;  // bytes of the data chunk not read yet (whole blocks)
  uint32_t pcmSize_ = 0;
  bool eof_ = false;
  std::vector<uint8_t> sourceBuffer_;
  std::vector<uint8_t> convBuffer_;
  size_t convRead_ = 0;
  size_t convEnd_ = 0;
};

}  // namespace Audio
