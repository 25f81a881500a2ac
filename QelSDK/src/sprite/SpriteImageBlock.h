#pragma once
// One stored image of a version-7 sprite file: its pixel format, size, row
// pitch and pixel rows, kept zlib-compressed (storage 1) or raw.
//
// Both storages carry an int32 byte count followed by that many bytes: the
// zlib stream, or the raw rows (height x pitch bytes, any extra ignored).
//
// Reading delimits the block and checks its sizes against the data: a block
// that runs past the end of the file cannot be read (the file is damaged); a
// block whose sizes cannot describe an image is read but not usable (its
// image is never made).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/surface/PixelFormat.h"
#include "base/ByteReader.h"

namespace Qel {

struct SpriteImageBlock {
  static constexpr int32_t kStorageZlib = 1;
  static constexpr int32_t kStorageRaw = 0;
  // The largest image accepted, in bytes of pixel rows.
  static constexpr int64_t kMaxImageBytes = int64_t{256} << 20;

  PixelFormat format;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  int32_t storage = kStorageRaw;
  // The stored bytes, inside the buffer that was read (valid while it lives).
  std::span<const uint8_t> data;

  // False, with a reason, when the block does not fit in the data.
  static bool Read(ByteReader& reader, SpriteImageBlock& out, std::string* error);
  // Appends the block in the stored layout.
  void Write(std::vector<uint8_t>& bytes) const;

  // Sizes that describe an image: positive width and height, a format of 8,
  // 16, 24 or 32 bits, a pitch that holds a row, at most kMaxImageBytes, and
  // raw data that holds every row.
  bool IsUsable() const;
  int64_t ImageBytes() const { return int64_t{height} * pitch; }
  // The height x pitch bytes of pixel rows (inflated when compressed); false
  // when the block is not usable or does not inflate to exactly that size.
  bool Decode(std::vector<uint8_t>& pixels) const;
};

}  // namespace Qel
