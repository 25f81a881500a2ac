#pragma once
// An open file on the host file system: the few calls the engine's file stream makes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class HostFile {
 public:
  enum Access : unsigned { kRead = 1, kWrite = 2 };
  enum class Disposition {
    kOpenExisting,  // fail when missing
    kCreateAlways,  // create, or truncate an existing file
    kOpenAlways,    // open, creating an empty file when missing
  };
  enum class Origin { kBegin, kCurrent, kEnd };

  HostFile() = default;
  ~HostFile();
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // `path` is a game path (see HostPath.h). Closes any file open before.
  bool Open(std::string_view path, unsigned access, Disposition disposition);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // The host path of the open file.
  const std::string& HostName() const { return hostName_; }

  // Bytes transferred, or -1 on failure.
  int64_t Read(void* buffer, size_t count);
  int64_t Write(const void* data, size_t count);
  // The new position, or -1 on failure (a negative target fails).
  int64_t Seek(int64_t offset, Origin origin);
  int64_t Tell() const;
  int64_t Size() const;
  bool Truncate(int64_t size);
  bool Sync();

 private:
  int fd_ = -1;
  std::string hostName_;
};

}  // namespace Platform
