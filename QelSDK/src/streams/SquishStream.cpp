#include "QelSDK/src/streams/SquishStream.h"

#include <algorithm>
#include <limits>

namespace Qel {
namespace {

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

bool SquishStream::Read(void* buffer, size_t count) {
  if (!stream_) return false;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const auto wanted = static_cast<uint32_t>(std::min(count, kLargestStep));
    uint32_t delivered = wanted;
    const bool ok = stream_->Read(bytes, delivered);
    if (!ok || delivered != wanted) return false;
    bytes += delivered;
    count -= delivered;
  }
  return true;
}

bool SquishStream::Seek(int64_t offset, int origin) {
  if (!stream_) return false;
  if (offset < std::numeric_limits<int>::min() || offset > std::numeric_limits<int>::max()) return false;
  return stream_->Seek(static_cast<int>(offset), origin);
}

}  // namespace Qel
