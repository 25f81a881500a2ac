#pragma once
// Writes A8R8G8B8 pixels as a PNG file (with its alpha channel or without)
// or as a JPEG file, in memory: for generated data and tests.

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

class ImageFileEncoder {
 public:
  // Rows top down, width * height values. Empty on failure.
  static std::vector<std::uint8_t> EncodePng(std::span<const std::uint32_t> argb, int width, int height,
                                             bool withAlpha);
  // quality 1 (small) to 31 (the codec's scale, 2 is near lossless).
  static std::vector<std::uint8_t> EncodeJpeg(std::span<const std::uint32_t> argb, int width, int height,
                                              int quality = 2);
};

}  // namespace Platform
