/*
 * Helpers that judge a read by the count delivered, not by its result, since streams differ in
 * what they return for a short read.
 */
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

bool ReadExactly(Stream& stream, void* buffer, uint32_t count) {
  uint32_t delivered = count;
  stream.Read(buffer, delivered);
  return delivered == count;
}

std::vector<uint8_t> ReadToEnd(Stream& stream) {
  constexpr uint32_t kChunk = 64 * 1024;
  std::vector<uint8_t> data;
  const int size = stream.GetSize();
  const int position = stream.Tell();
  // The stated size only reserves memory. The loop ends at the first short chunk: 70000 bytes
  // arrive as 65536 and 4464.
  if (size > 0 && position >= 0 && position < size) data.reserve(static_cast<size_t>(size - position));
  for (;;) {
    const size_t used = data.size();
    data.resize(used + kChunk);
    uint32_t count = kChunk;
    stream.Read(data.data() + used, count);
    data.resize(used + (count < kChunk ? count : kChunk));
    if (count < kChunk) break;
  }
  stream.TakeError();
  return data;
}

}  // namespace Qel
