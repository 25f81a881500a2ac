#pragma once
// Rewrites a block of pixels from one RGB layout into another: 8, 16 or 32 bits
// per pixel on either side (24-bit in 4-byte cells), each channel moved to its
// new place and rescaled to its new width, rounded to nearest:
// v' = (max(s) + 2 v max(d)) / (2 max(s)). A channel missing in the source
// becomes 0, a missing alpha becomes opaque.
//
// Rows are height rows of width pixels, pitch bytes apart; a negative pitch
// walks the rows upwards from the given first row. The source and destination
// may be the same buffer when both cells have the same size and the pitches are
// equal; any other overlap is refused.

#include "QelSDK/src/surface/PixelFormat.h"
#include "QelSDK/src/surface/PixelLayout.h"

namespace Qel {

// False (nothing written) for a layout that is not convertible (a channel
// wider than 8 bits or outside its cell, a cell other than 8, 16, 24 or 32
// bits), for negative sizes, null buffers, pitches shorter than a row either
// way, or buffers that overlap other than exactly in place.
bool ConvertPixels(int width, int height, const void* source, int sourcePitch, const PixelLayout& sourceLayout,
                   void* destination, int destinationPitch, const PixelLayout& destinationLayout);

bool ConvertPixels(int width, int height, const void* source, int sourcePitch, const PixelFormat& sourceFormat,
                   void* destination, int destinationPitch, const PixelFormat& destinationFormat);

// The nine-integer form: bits per pixel, alpha, red, green, blue bit counts,
// alpha, red, green, blue shifts, for each side.
bool ConvertPixels(int width, int height, const void* source, int sourcePitch, int sourceBitsPerPixel,
                   int sourceAlphaBits, int sourceRedBits, int sourceGreenBits, int sourceBlueBits,
                   int sourceAlphaShift, int sourceRedShift, int sourceGreenShift, int sourceBlueShift,
                   void* destination, int destinationPitch, int destinationBitsPerPixel, int destinationAlphaBits,
                   int destinationRedBits, int destinationGreenBits, int destinationBlueBits, int destinationAlphaShift,
                   int destinationRedShift, int destinationGreenShift, int destinationBlueShift);

// Whether the 256-bit vector kernels are used where the processor has them
// (the default); tests switch them off to check the portable kernels.
void UseWideConversionKernels(bool enabled);

// One channel value rescaled from sourceBits to destinationBits (0 to 8 each).
constexpr uint32_t RescaleChannel(uint32_t value, int sourceBits, int destinationBits) {
  const uint32_t sourceMax = (1u << sourceBits) - 1u;
  const uint32_t destinationMax = (1u << destinationBits) - 1u;
  if (sourceMax == 0) return 0;
  return (sourceMax + 2u * value * destinationMax) / (2u * sourceMax);
}

}  // namespace Qel
