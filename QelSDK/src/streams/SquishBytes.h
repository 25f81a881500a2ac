#pragma once
// A SquishFile over bytes in memory, read through a ByteReader (not owned):
// the sprite readers hand the image data of old files over this way, whatever
// source the file came from. It cannot be written; a read that runs into the
// end takes the bytes left and zeros the rest, and a read at the end succeeds
// with zeros, as reads past the end of a disk file do.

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
  // Whether a read has run past the end of the data.
  bool RanShort() const { return ranShort_; }

 private:
  ByteReader& reader_;
  bool ranShort_ = false;
};

}  // namespace Qel
