/*
 * Adapts an engine stream to the SquishFile interface. It splits large counts into steps the
 * stream can take, and turns the stream's stored error codes into the padded reads that sprite
 * readers expect.
 */
#include "QelSDK/src/streams/SquishStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Qel {
namespace {

// The stream counts in uint32_t while size_t may be wider, so larger requests go through in
// several steps.
constexpr size_t kLargestStep = std::numeric_limits<uint32_t>::max();

}  // namespace

bool SquishStream::Write(const void* data, size_t count) {
  if (!stream_) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (count > 0) {
    const auto step = static_cast<uint32_t>(std::min(count, kLargestStep));
    if (!stream_->Write(bytes, step)) return false;
    bytes += step;
    count -= step;
  }
  return true;
}

bool SquishStream::Read(void* buffer, size_t count, size_t* delivered) {
  if (delivered) *delivered = 0;
  if (!stream_) return false;
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t total = 0;
  bool endReported = false;
  while (total < count) {
    const auto wanted = static_cast<uint32_t>(std::min(count - total, kLargestStep));
    uint32_t got = wanted;
    const bool ok = stream_->Read(bytes + total, got);
    // Keeps total within count even if a stream reports more than was wanted; the zero fill below
    // depends on it.
    got = std::min(got, wanted);
    total += got;
    if (!ok) {
      // The end of the data is forgiven; any other error fails the read.
      const int error = stream_->TakeError();
      if (error == kStreamEndOfData) {
        endReported = true;
      } else if (error != kStreamOk) {
        // The bytes read before the error are still reported, but the rest of the buffer is not
        // zeroed.
        if (delivered) *delivered = total;
        return false;
      }
    }
    // A short read ends the loop even if the stream called it a success; asking again could repeat
    // without end.
    if (got < wanted) break;
  }
  if (total < count) std::memset(bytes + total, 0, count - total);
  if (delivered) *delivered = total;
  return total > 0 || count == 0 || endReported;
}

bool SquishStream::Seek(int64_t offset, int origin) {
  if (!stream_) return false;
  // The stream takes an int offset, so a larger one is refused here before the cast could turn it
  // into a different position.
  if (offset < std::numeric_limits<int>::min() || offset > std::numeric_limits<int>::max()) return false;
  return stream_->Seek(static_cast<int>(offset), origin);
}

}  // namespace Qel
