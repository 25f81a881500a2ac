#pragma once
// The pixels of one composed cel frame: height rows of pitch bytes in a pixel
// format, ready to become a surface. Empty (no pixels) when the frame gives
// no image.

#include <cstdint>
#include <vector>

#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

struct CelFrameImage {
  int width = 0;
  int height = 0;
  int pitch = 0;
  PixelFormat format;
  int sourceBitsPerPixel = 0;  // the frame's own depth; 8 for palette indices
  std::vector<uint8_t> pixels;

  bool IsEmpty() const { return pixels.empty(); }
};

}  // namespace Qel
