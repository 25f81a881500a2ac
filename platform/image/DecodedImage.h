#pragma once
// A whole image file decoded into top-down rows of 32-bit A8R8G8B8 values.

#include <cstdint>
#include <vector>

#include "platform/image/ImageFileType.h"

namespace Platform {

struct DecodedImage {
  ImageFileType type = ImageFileType::Bmp;
  int width = 0;
  int height = 0;
  // The file stores alpha (a 32-bit BMP with alpha values, a 32-bit TGA, a
  // PNG with an alpha channel or a transparent palette entry); pixels of a
  // file without alpha are opaque.
  bool hasAlpha = false;
  std::vector<std::uint32_t> argb;  // width * height values, no padding
};

}  // namespace Platform
