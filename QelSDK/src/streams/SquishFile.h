#pragma once
// The small byte source under the readers of old sprite files' cel frames: a
// read either delivers every byte asked for or fails (a source that ends early
// is damaged data, never a success with bytes missing).
//
// The typed helpers decode little-endian values through a ByteReader.

#include <cstddef>
#include <cstdint>

namespace Qel {

class SquishFile {
 public:
  // Seek origins.
  static constexpr int kBegin = 1;
  static constexpr int kEnd = 2;
  static constexpr int kCurrent = 3;

  SquishFile() = default;
  virtual ~SquishFile() = default;
  SquishFile(const SquishFile&) = delete;
  SquishFile& operator=(const SquishFile&) = delete;

  virtual bool Write(const void* data, size_t count) = 0;
  // True when all `count` bytes were read.
  virtual bool Read(void* buffer, size_t count) = 0;
  virtual bool Seek(int64_t offset, int origin);

  bool ReadU8(uint8_t& value);
  bool ReadU16(uint16_t& value);
  bool ReadU32(uint32_t& value);
  // Moves past `count` bytes that must all be there.
  bool Skip(size_t count);
};

}  // namespace Qel
