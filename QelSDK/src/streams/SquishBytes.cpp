/*
 * Serves reads and seeks from a ByteReader, whose position is the only cursor, so moves made
 * directly on the reader show here too.
 */
#include "QelSDK/src/streams/SquishBytes.h"

#include <algorithm>
#include <cstring>

namespace Qel {

bool SquishBytes::Read(void* buffer, size_t count, size_t* delivered) {
  // A reader that is no longer Ok counts as having nothing left. Asking for 10 bytes with 4 left
  // copies 4, zeros 6, and sets ranShort_, which stays set.
  const size_t present = std::min(count, reader_.Ok() ? reader_.Remaining() : 0);
  auto* bytes = static_cast<uint8_t*>(buffer);
  const bool read = present == 0 || reader_.Bytes(bytes, present);
  const size_t got = read ? present : 0;
  if (got < count) {
    std::memset(bytes + got, 0, count - got);
    ranShort_ = true;
  }
  if (delivered) *delivered = got;
  return true;
}

bool SquishBytes::Seek(int64_t offset, int origin) {
  int64_t base = 0;
  switch (origin) {
    case kBegin:
      base = 0;
      break;
    case kEnd:
      base = static_cast<int64_t>(reader_.Size());
      break;
    case kCurrent:
      base = static_cast<int64_t>(reader_.Position());
      break;
    default:
      return false;
  }
  const int64_t target = base + offset;
  // The end itself is a valid target; in 20 bytes, -4 from the end gives 16.
  if (target < 0 || target > static_cast<int64_t>(reader_.Size())) return false;
  return reader_.Seek(static_cast<size_t>(target));
}

}  // namespace Qel
