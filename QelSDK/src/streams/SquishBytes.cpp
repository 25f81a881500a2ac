#include "QelSDK/src/streams/SquishBytes.h"

namespace Qel {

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
  if (target < 0 || target > static_cast<int64_t>(reader_.Size())) return false;
  return reader_.Seek(static_cast<size_t>(target));
}

}  // namespace Qel
