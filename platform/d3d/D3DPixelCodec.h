#pragma once
// Rows of pixels between the layer's formats and 32-bit A8R8G8B8 values (alpha
// in the top byte). Channels are rescaled with rounding; a format without
// alpha reads as opaque.

#include <cstdint>

#include "platform/d3d/D3DFormat.h"

namespace Platform {

class D3DPixelCodec {
 public:
  // Bytes of one pixel of a format whose pixels the layer can hold (2 or 4);
  // 0 for every other format.
  static int BytesPerPixel(D3DFormat format);
  static bool IsSupported(D3DFormat format) { return BytesPerPixel(format) != 0; }
  static bool HasAlpha(D3DFormat format);

  // `count` pixels of `format` at `source` to A8R8G8B8 at `target`.
  static void ToArgb(D3DFormat format, const std::uint8_t* source, int count, std::uint32_t* target);
  // `count` A8R8G8B8 pixels to `format` at `target`.
  static void FromArgb(D3DFormat format, const std::uint32_t* source, int count, std::uint8_t* target);
};

}  // namespace Platform
