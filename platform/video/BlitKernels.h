#pragma once
// The pixel loops the video surfaces run themselves where the host's are slow:
// colour-keyed copies between 16-bit surfaces of one layout, per-pixel alpha
// blending of A8R8G8B8 onto R5G6B5, and fills. They write exactly what the
// host's own loops write; the blits are compiled a second time for 256-bit
// vectors and chosen at run time.

#include <cstddef>
#include <cstdint>

namespace Platform {

class BlitKernels {
 public:
  // Copies every source cell whose colour bits (`colourMask`) differ from the
  // key; the other destination cells stay. Pitches in bytes.
  static void KeyedCopy16(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                          ptrdiff_t destinationPitch, int width, int height, uint16_t colourMask, uint16_t key);
  // Blends A8R8G8B8 cells onto R5G6B5 cells as the host does: the alpha cut
  // to 5 bits, none kept, full copied, the rest blended on the 5-6-5 values.
  static void AlphaArgbTo565(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                             ptrdiff_t destinationPitch, int width, int height);
  // Sets every cell of the area to the value (2- or 4-byte cells).
  static void Fill16(uint8_t* destination, ptrdiff_t pitch, int width, int height, uint16_t value);
  static void Fill32(uint8_t* destination, ptrdiff_t pitch, int width, int height, uint32_t value);
  // Lets tests and benchmarks keep to the narrow loop on any processor.
  static void AllowWideVectors(bool allowed);
};

}  // namespace Platform
