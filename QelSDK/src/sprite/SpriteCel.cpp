/*
 * Reads one cel, its descriptor, position and pixel data, and draws it into a target by the
 * storage its descriptor names.
 */
#include "QelSDK/src/sprite/SpriteCel.h"

#include <algorithm>

#include "QelSDK/src/sprite/CopyRawRows.h"
#include "QelSDK/src/sprite/DecodeRleRows.h"

namespace Qel {

bool SpriteCel::Read(SquishFile& file) {
  *this = SpriteCel();
  if (!descriptor.Read(file)) return false;
  if (!file.ReadU16(x) || !file.ReadU16(y)) return false;
  // The size comes from the file, so the buffer grows by at most 1 MiB ahead of the data. A
  // claimed 3 MiB with 1.5 MiB present ends in the second step with 1.5 MiB kept.
  constexpr size_t kStep = size_t{1} << 20;
  size_t left = descriptor.dataSize;
  while (left > 0) {
    const size_t step = std::min(left, kStep);
    const size_t at = data.size();
    data.resize(at + step);
    size_t delivered = 0;
    const bool read = file.Read(data.data() + at, step, &delivered);
    data.resize(at + delivered);
    if (!read && data.empty()) return false;
    // The file ended inside the data: what it held is the cel's data, the
    // rest reads as zeros when it is drawn.
    if (delivered < step) break;
    left -= step;
  }
  return true;
}

bool SpriteCel::DrawInto(const CelTarget& target) const {
  if ((descriptor.dataSize == 0 && data.empty()) || descriptor.bitsPerPixel != target.bitsPerPixel) return false;
  switch (descriptor.GetStorage()) {
    case CelDescriptor::kStorageRaw:
      return CopyRawRows(data, descriptor, target);
    case CelDescriptor::kStorageRunLength:
      return DecodeRleRows(data, descriptor, target);
    default:
      // Other storage kinds draw nothing and still count as drawn.
      return true;
  }
}

}  // namespace Qel
