#pragma once
// The small byte source under the readers of old sprite files' cel frames. A
// read that runs into the end of the data counts as a success: it delivers the
// bytes that are there and zeros for the rest, so a cel cut by the end of its
// file is drawn with what it has. Whether a read with no byte left succeeds
// depends on the source (see SquishBytes and SquishStream); the readers above
// stay bounded either way, by the counts they read and the bytes delivered.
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
  // Fills all `count` bytes of the buffer, zeros past the end of the data;
  // false when the source failed. `delivered`, when given, receives the
  // number of bytes the data held.
  virtual bool Read(void* buffer, size_t count, size_t* delivered) = 0;
  bool Read(void* buffer, size_t count) { return Read(buffer, count, nullptr); }
  virtual bool Seek(int64_t offset, int origin);

  bool ReadU8(uint8_t& value);
  bool ReadU16(uint16_t& value);
  bool ReadU32(uint32_t& value);
  // Moves past `count` bytes that must all be there.
  bool Skip(size_t count);
};

}  // namespace Qel
