#pragma once
// Where a cel draws: the pixel bytes from the cel's top-left to the end of the
// frame's buffer, the width and height left for it there, the frame's row
// pitch and depth. Every write stays inside `pixels`.

#include <cstdint>
#include <span>

namespace Qel {

struct CelTarget {
  std::span<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int bitsPerPixel = 0;
};

}  // namespace Qel
