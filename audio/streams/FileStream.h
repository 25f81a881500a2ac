#pragma once
// The library's byte stream over a file opened for binary reading: pooled and
// reference counted. With automatic streaming on, files of up to one second of
// CD-quality audio (176400 bytes) are read whole by the first read.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/core/IAudioStream.h"
#include "audio/core/ObjectPool.h"

namespace Audio {

class FileStream final : public IAudioStream {
 public:
  static constexpr uint64_t kPreloadLimit = 176400;

  static ObjectPool<FileStream>& Pool();
  // A stream from the pool holding one reference for the caller.
  static AudioStreamPtr Create();

  FileStream() = default;
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  uint32_t AddRef() override;
  uint32_t Release() override;
  ComResult Read(void* buffer, uint32_t count, uint32_t* read) override;
  ComResult Write(const void* data, uint32_t count, uint32_t* written) override;
  ComResult Seek(int64_t offset, uint32_t origin, uint64_t* newPosition) override;
  ComResult Stat(AudioStreamStat* stat, uint32_t flag) override;
  ComResult Clone(AudioStreamPtr& clone) override;
  ComResult Open(const std::string& path) override;

  bool IsPreloaded() const { return preload_; }
  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void Close();
  uint64_t CurrentPosition();

  int poolIndex_ = -1;
  std::atomic<uint32_t> references_{0};
  std::unique_ptr<std::FILE, FileCloser> file_;
  uint64_t size_ = 0;
  std::string path_;
  bool preload_ = false;
  bool filled_ = false;
  std::vector<uint8_t> buffer_;
  uint64_t position_ = 0;
};

}  // namespace Audio
