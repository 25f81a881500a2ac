#include "QelSDK/src/sprite/DecodeRleRows.h"

#include <algorithm>
#include <cstring>

#include "base/ByteReader.h"

namespace Qel {
namespace {

uint64_t ReadUnit(ByteReader& reader, int bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1:
      return reader.U8();
    case 2:
      return reader.U16();
    default:
      return reader.U32();
  }
}

}  // namespace

bool DecodeRleRows(std::span<const uint8_t> data, const CelDescriptor& cel, const CelTarget& target) {
  const int depth = cel.bitsPerPixel;
  if (depth != 8 && depth != 16 && depth != 32) return true;
  const int bytesPerPixel = depth / 8;
  const uint64_t topBit = uint64_t{1} << (depth - 1);
  const uint64_t width = cel.width;
  // Only the part of each row inside the target is written.
  const uint64_t visibleWidth = static_cast<uint64_t>(std::clamp<int>(target.width, 0, cel.width));
  const int visibleRows = std::clamp<int>(target.height, 0, cel.height);

  ByteReader reader(data);
  for (int row = 0; row < visibleRows; ++row) {
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(target.pitch);
    uint8_t* out = nullptr;
    if (rowStart <= target.pixels.size() &&
        visibleWidth * static_cast<uint64_t>(bytesPerPixel) <= target.pixels.size() - rowStart) {
      out = target.pixels.data() + rowStart;
    }
    uint64_t filled = 0;
    while (filled < width) {
      const uint64_t unit = ReadUnit(reader, bytesPerPixel);
      const bool copy = (unit & topBit) != 0;
      const uint64_t count = (unit & (topBit - 1)) + 1;
      const uint64_t kept = std::min(count, width - filled);
      // The visible part of this run.
      const uint64_t shown = filled < visibleWidth ? std::min(kept, visibleWidth - filled) : 0;
      if (copy) {
        if (count > reader.Remaining() / static_cast<uint64_t>(bytesPerPixel)) return false;
        const auto source = reader.Span(static_cast<size_t>(count) * static_cast<size_t>(bytesPerPixel));
        if (out && shown > 0) {
          std::memcpy(out + filled * bytesPerPixel, source.data(), static_cast<size_t>(shown) * bytesPerPixel);
        }
      } else {
        const auto pixel = reader.Span(static_cast<size_t>(bytesPerPixel));
        if (!reader.Ok()) return false;
        if (out && shown > 0) {
          uint8_t* at = out + filled * bytesPerPixel;
          if (bytesPerPixel == 1) {
            std::memset(at, pixel[0], static_cast<size_t>(shown));
          } else {
            for (uint64_t i = 0; i < shown; ++i, at += bytesPerPixel) std::memcpy(at, pixel.data(), bytesPerPixel);
          }
        }
      }
      if (!reader.Ok()) return false;
      filled += kept;
    }
  }
  return true;
}

}  // namespace Qel
