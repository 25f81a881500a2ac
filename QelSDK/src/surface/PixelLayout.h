#pragma once
// A pixel layout as the converter reads it: bits per pixel and, per channel, a
// bit count (0 to 8) and a shift. The nine integers of ConvertPixels, in that
// order: bits per pixel, alpha, red, green and blue bit counts, alpha, red,
// green and blue shifts.

#include <cstdint>

#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

struct PixelLayout {
  int bitsPerPixel = 0;
  int alphaBits = 0;
  int redBits = 0;
  int greenBits = 0;
  int blueBits = 0;
  int alphaShift = 0;
  int redShift = 0;
  int greenShift = 0;
  int blueShift = 0;

  static constexpr PixelLayout From(const PixelFormat& format) {
    return {format.GetBitsPerPixel(), format.GetAlphaBits(),  format.GetRedBits(),
            format.GetGreenBits(),    format.GetBlueBits(),   format.GetAlphaShift(),
            format.GetRedShift(),     format.GetGreenShift(), format.GetBlueShift()};
  }

  // Bytes of one pixel cell: 1, 2 or 4 (24-bit pixels live in 4-byte cells);
  // 0 for any other bits per pixel.
  constexpr int CellBytes() const {
    switch (bitsPerPixel) {
      case 8:
        return 1;
      case 16:
        return 2;
      case 24:
      case 32:
        return 4;
      default:
        return 0;
    }
  }

  // A layout the converter handles: a supported cell, every channel at most
  // 8 bits wide and inside the cell. A layout without channels (an indexed
  // one) reads as black and writes nothing but its cell.
  constexpr bool IsConvertible() const {
    const int cellBits = CellBytes() * 8;
    if (cellBits == 0) return false;
    const int bits[] = {alphaBits, redBits, greenBits, blueBits};
    const int shifts[] = {alphaShift, redShift, greenShift, blueShift};
    for (int i = 0; i < 4; ++i) {
      if (bits[i] < 0 || bits[i] > 8 || shifts[i] < 0) return false;
      if (bits[i] > 0 && shifts[i] + bits[i] > cellBits) return false;
    }
    return true;
  }

  friend constexpr bool operator==(const PixelLayout&, const PixelLayout&) = default;
};

}  // namespace Qel
