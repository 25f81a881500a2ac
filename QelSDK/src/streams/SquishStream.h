#pragma once
// A SquishFile over an engine stream (not owned). Without a stream every
// operation fails. A read that the stream ends early (a short read, or its
// end-of-data error) counts as a success with the rest of the buffer zeroed;
// a read of which the stream delivers nothing fails.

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
