#pragma once
// Where the RIFF reader gets its bytes: a file stream or a block of memory.

#include <cstddef>
#include <cstdint>

namespace Platform {

class RiffSource {
 public:
  virtual ~RiffSource() = default;
  // Bytes delivered (fewer at the end), or -1 on failure.
  virtual int64_t Read(void* buffer, size_t count) = 0;
  // Moves to an absolute position; false when refused.
  virtual bool Seek(uint64_t position) = 0;
  // Total size in bytes, or -1 when unknown.
  virtual int64_t Size() = 0;
};

}  // namespace Platform
