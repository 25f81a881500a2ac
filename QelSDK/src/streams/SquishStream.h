#pragma once
// A SquishFile over an engine stream (not owned). Without a stream every
// operation fails. A read that the stream ends early counts as a success with
// the rest of the buffer zeroed: a short read, or one that reports the end of
// the data (error 6), also with nothing delivered, as a disk file does at its
// end. A read that delivers nothing without that report fails (a memory
// stream with nothing left), and so does one with another error.

#include "QelSDK/src/streams/SquishFile.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class SquishStream : public SquishFile {
 public:
  explicit SquishStream(Stream* stream) : stream_(stream) {}

  using SquishFile::Read;
  bool Write(const void* data, size_t count) override;
  bool Read(void* buffer, size_t count, size_t* delivered) override;
  // Origins as the engine stream's (1 begin, 2 end, 3 current).
  bool Seek(int64_t offset, int origin) override;

 private:
  Stream* stream_;
};

}  // namespace Qel
