#pragma once
// Reads image files held in memory: BMP, TGA, PNG and JPEG, told apart by
// their first bytes (TGA, which has no signature, by a plausible header). The
// header is checked before any pixels are decoded; damaged, truncated or
// oversized files give nothing, never a partial image.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image/DecodedImage.h"
#include "platform/image/ImageFileType.h"

namespace Platform {

class ImageFileDecoder {
 public:
  // The largest width or height accepted.
  static constexpr int kMaxSide = 8192;

  // The file's type from its header; nothing for bytes of no known type, or
  // whose header states sizes outside 1..kMaxSide.
  static std::optional<ImageFileType> Identify(std::span<const std::uint8_t> bytes);
  // The whole image; nothing when the file is damaged or of no known type.
  static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Platform
