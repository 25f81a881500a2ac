#pragma once
// A SquishFile over bytes in memory, read through a ByteReader (not owned):
// the sprite readers hand the image data of old files over this way. It
// cannot be written; a read that runs into the end takes the bytes left and
// zeros the rest, a read at the end fails.

#include "QelSDK/src/streams/SquishFile.h"
#include "base/ByteReader.h"

namespace Qel {

class SquishBytes : public SquishFile {
 public:
  explicit SquishBytes(ByteReader& reader) : reader_(reader) {}

  using SquishFile::Read;
  bool Write(const void*, size_t) override { return false; }
  bool Read(void* buffer, size_t count, size_t* delivered) override;
  bool Seek(int64_t offset, int origin) override;

  ByteReader& GetReader() { return reader_; }

 private:
  ByteReader& reader_;
};

}  // namespace Qel
