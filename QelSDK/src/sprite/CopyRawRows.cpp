/*
 * Copies a raw cel row by row, clipped to the target, checking each row against both buffers
 * before writing it.
 */
#include "QelSDK/src/sprite/CopyRawRows.h"

#include <algorithm>

#include "QelSDK/src/sprite/CelBytes.h"

namespace Qel {

bool CopyRawRows(std::span<const uint8_t> data, const CelDescriptor& cel, const CelTarget& target) {
  const int depth = cel.bitsPerPixel;
  if (depth != 8 && depth != 16 && depth != 32) return true;
  const int rows = std::min<int>(cel.height, target.height);
  const size_t rowBytes = static_cast<size_t>(depth / 8) * static_cast<size_t>(std::min<int>(cel.width, target.width));
  if (rows <= 0 || rowBytes == 0) return true;
  const CelBytes bytes(data, cel.dataSize);
  for (int r = 0; r < rows; ++r) {
    // The last row need not fill its pitch: three 8-bit rows of width 10 at pitch 12 need 2 * 12 +
    // 10 = 34 bytes.
    const size_t from = static_cast<size_t>(r) * cel.pitch;
    const size_t to = static_cast<size_t>(r) * static_cast<size_t>(target.pitch);
    if (from > bytes.Size() || rowBytes > bytes.Size() - from) return false;
    // A target that ends early is clipping, not failure.
    if (to > target.pixels.size() || rowBytes > target.pixels.size() - to) return true;
    bytes.CopyOut(from, rowBytes, target.pixels.data() + to);
  }
  return true;
}

}  // namespace Qel
