#pragma once
// A video surface's pixel layout as the host reports it.

#include <cstdint>

namespace Platform {

struct VideoFormat {
  int bitsPerPixel = 0;
  int bytesPerPixel = 0;  // the host's own cell size (3 for packed 24-bit pixels)
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
  uint32_t alphaMask = 0;
};

// A rectangle handed to the host: left-top and size. Values beyond the host's
// 16-bit fields are held at their limits; a negative size counts as 0.
struct VideoRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Where a new surface lives.
enum class SurfaceMemory { Software, Hardware };

}  // namespace Platform
