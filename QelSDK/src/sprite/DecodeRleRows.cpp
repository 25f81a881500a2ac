/*
 * Expands run-length rows through one read position that carries over from row to row, writing
 * only what the target can show. A row is decoded to the cel's full width even where it is
 * clipped, because the next row's runs begin where its own end. Rows below the target are not
 * decoded at all.
 */
#include "QelSDK/src/sprite/DecodeRleRows.h"

#include <algorithm>
#include <cstring>

#include "QelSDK/src/sprite/CelBytes.h"
#include "base/ByteReader.h"

namespace Qel {
namespace {

// Reads one unit (a pixel's bytes, little-endian) at `at`; false past the data size.
bool ReadUnit(const CelBytes& bytes, size_t at, int bytesPerPixel, uint64_t& unit) {
  // Four bytes hold the largest unit, since the caller admits only 1, 2 or 4 bytes a pixel.
  uint8_t raw[4];
  if (!bytes.CopyOut(at, static_cast<size_t>(bytesPerPixel), raw)) return false;
  ByteReader reader(raw, static_cast<size_t>(bytesPerPixel));
  switch (bytesPerPixel) {
    case 1:
      unit = reader.U8();
      break;
    case 2:
      unit = reader.U16();
      break;
    default:
      unit = reader.U32();
      break;
  }
  return true;
}

}  // namespace

bool DecodeRleRows(std::span<const uint8_t> data, const CelDescriptor& cel, const CelTarget& target) {
  const int depth = cel.bitsPerPixel;
  if (depth != 8 && depth != 16 && depth != 32) return true;
  const int bytesPerPixel = depth / 8;
  const auto unitBytes = static_cast<size_t>(bytesPerPixel);
  const uint64_t topBit = uint64_t{1} << (depth - 1);
  const uint64_t width = cel.width;
  // Only the part of each row inside the target is written.
  const uint64_t visibleWidth = static_cast<uint64_t>(std::clamp<int>(target.width, 0, cel.width));
  const int visibleRows = std::clamp<int>(target.height, 0, cel.height);

  const CelBytes bytes(data, cel.dataSize);
  size_t at = 0;
  for (int row = 0; row < visibleRows; ++row) {
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(target.pitch);
    // Stays null when the row does not fit the buffer; its runs are then still read to keep the
    // position right.
    uint8_t* out = nullptr;
    if (rowStart <= target.pixels.size() &&
        visibleWidth * static_cast<uint64_t>(bytesPerPixel) <= target.pixels.size() - rowStart) {
      out = target.pixels.data() + rowStart;
    }
    uint64_t filled = 0;
    while (filled < width) {
      uint64_t unit = 0;
      if (!ReadUnit(bytes, at, bytesPerPixel, unit)) return false;
      at += unitBytes;
      const bool copy = (unit & topBit) != 0;
      // In 8 bits, 0x83 copies the next 4 pixels and 0x03 repeats the next one 4 times. The + 1
      // rules out empty runs, so the loop moves on with each unit.
      const uint64_t count = (unit & (topBit - 1)) + 1;
      const uint64_t kept = std::min(count, width - filled);
      // The visible part of this run.
      const uint64_t shown = filled < visibleWidth ? std::min(kept, visibleWidth - filled) : 0;
      if (copy) {
        // The whole run must be present, even the part cut at the row's end; dividing the
        // remainder avoids a product that could overflow.
        if (count > (bytes.Size() - at) / unitBytes) return false;
        if (out && shown > 0) {
          bytes.CopyOut(at, static_cast<size_t>(shown) * unitBytes, out + filled * unitBytes);
        }
        at += static_cast<size_t>(count) * unitBytes;
      } else {
        uint8_t pixel[4];
        if (!bytes.CopyOut(at, unitBytes, pixel)) return false;
        at += unitBytes;
        if (out && shown > 0) {
          uint8_t* to = out + filled * unitBytes;
          if (bytesPerPixel == 1) {
            std::memset(to, pixel[0], static_cast<size_t>(shown));
          } else {
            for (uint64_t i = 0; i < shown; ++i, to += unitBytes) std::memcpy(to, pixel, unitBytes);
          }
        }
      }
      filled += kept;
    }
  }
  return true;
}

}  // namespace Qel
