#pragma once
// A SquishFile over an engine stream (not owned). Without a stream every
// operation fails. A read that runs into the end of the data fails: the bytes
// that were there are delivered, the rest of the buffer is left as it was.

#include "QelSDK/src/streams/SquishFile.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class SquishStream : public SquishFile {
 public:
  explicit SquishStream(Stream* stream) : stream_(stream) {}

  bool Write(const void* data, size_t count) override;
  bool Read(void* buffer, size_t count) override;
  // Origins as the engine stream's (1 begin, 2 end, 3 current).
  bool Seek(int64_t offset, int origin) override;

 private:
  Stream* stream_;
};

}  // namespace Qel
