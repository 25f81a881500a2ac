/*
 * Copies, blends and fills rectangles of pixels in memory, with pitches in bytes. A public call
 * checks its pointers and sizes, then a blit picks its loop: the 256-bit version when the
 * processor has AVX2 and the shared switch allows it, the narrow one otherwise. Both versions
 * inline the same row function, so they give the same pixels. Clipping is left to the caller: the
 * loops touch exactly the width and height they are handed.
 */
#include "platform/video/BlitKernels.h"

#include <cstring>

namespace Platform {
namespace {

// Forced inline so that the body is compiled with the instruction set of the function that calls
// it. Every destination cell is written back, kept ones with their own value, which leaves the
// loop free of branches and easy to vectorise.
[[gnu::always_inline]] inline void KeyedRows(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                             ptrdiff_t destinationPitch, int width, int height, uint16_t colourMask,
                                             uint16_t key) {
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = source + row * sourcePitch;
    uint8_t* out = destination + row * destinationPitch;
    for (int i = 0; i < width; ++i) {
      uint16_t pixel;
      uint16_t shown;
      std::memcpy(&pixel, in + i * 2, 2);
      std::memcpy(&shown, out + i * 2, 2);
      // The key must come without bits outside the mask, or nothing matches. With mask 0x7FFF and
      // key 0x7C1F, pixel 0xFC1F masks to 0x7C1F and the shown cell stays; a pixel that differs is
      // stored whole, unmasked bits included.
      const uint16_t result = (pixel & colourMask) == key ? shown : pixel;
      std::memcpy(out + i * 2, &result, 2);
    }
  }
}

[[gnu::always_inline]] inline void AlphaRows(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                             ptrdiff_t destinationPitch, int width, int height) {
  constexpr uint32_t kOpaque = 31;
  constexpr uint32_t kSpread = 0x07E0F81Fu;  // 5-6-5 spread as G0R0B: room for the products
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = source + row * sourcePitch;
    uint8_t* out = destination + row * destinationPitch;
    for (int i = 0; i < width; ++i) {
      uint32_t pixel;
      uint16_t shown;
      std::memcpy(&pixel, in + i * 4, 4);
      std::memcpy(&shown, out + i * 2, 2);
      // Keeps the top five bits: alpha 0x80 becomes 16, 0x07 becomes 0 and 0xF8 already counts as
      // 31, full.
      const uint32_t alpha = pixel >> 27;
      const uint32_t opaque = ((pixel >> 8) & 0xF800u) + ((pixel >> 5) & 0x07E0u) + ((pixel >> 3) & 0x001Fu);
      const uint32_t spread = ((pixel & 0xFC00u) << 11) + ((pixel >> 8) & 0xF800u) + ((pixel >> 3) & 0x001Fu);
      uint32_t blended = (shown | static_cast<uint32_t>(shown) << 16) & kSpread;
      // One multiplication moves all three channels towards the source. Where the source is darker
      // the difference wraps, and the mask below removes what spills between fields: blue 31
      // towards 0 at alpha 16 gives 31 - 16 = 15, since -496 / 32 rounds down.
      blended += (spread - blended) * alpha >> 5;
      blended &= kSpread;
      // No alpha blends to the destination unchanged.
      const uint32_t result = alpha == kOpaque ? opaque : (blended | blended >> 16);
      const uint16_t cell = static_cast<uint16_t>(result);
      std::memcpy(out + i * 2, &cell, 2);
    }
  }
}

void AlphaNarrow(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination, ptrdiff_t destinationPitch,
                 int width, int height) {
  AlphaRows(source, sourcePitch, destination, destinationPitch, width, height);
}

void KeyedNarrow(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination, ptrdiff_t destinationPitch,
                 int width, int height, uint16_t colourMask, uint16_t key) {
  KeyedRows(source, sourcePitch, destination, destinationPitch, width, height, colourMask, key);
}

bool gWideAllowed = true;

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void KeyedWide(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                       ptrdiff_t destinationPitch, int width, int height, uint16_t colourMask,
                                       uint16_t key) {
  KeyedRows(source, sourcePitch, destination, destinationPitch, width, height, colourMask, key);
}

[[gnu::target("avx2")]] void AlphaWide(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                       ptrdiff_t destinationPitch, int width, int height) {
  AlphaRows(source, sourcePitch, destination, destinationPitch, width, height);
}

// The processor is asked once, on the first call; the switch is read on every call, so
// AllowWideVectors takes effect from the next blit. The AVX2 versions must run only after this
// returned true.
bool HasWideVectors() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide && gWideAllowed;
}
#endif

template <typename CellType>
void FillRows(uint8_t* destination, ptrdiff_t pitch, int width, int height, CellType value) {
  if (width <= 0) return;
  // Cells are written bytewise: the area need not start on a cell boundary.
  constexpr ptrdiff_t kCellBytes = sizeof(CellType);
  for (int i = 0; i < width; ++i) std::memcpy(destination + i * kCellBytes, &value, sizeof(CellType));
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(CellType);
  // The first row, just written, is the pattern for the others, so a pitch shorter than a row
  // would make the copies overlap.
  for (int row = 1; row < height; ++row) std::memcpy(destination + row * pitch, destination, rowBytes);
}

}  // namespace

void BlitKernels::KeyedCopy16(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                              ptrdiff_t destinationPitch, int width, int height, uint16_t colourMask, uint16_t key) {
  if (!source || !destination || width <= 0 || height <= 0) return;
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasWideVectors()) {
    KeyedWide(source, sourcePitch, destination, destinationPitch, width, height, colourMask, key);
    return;
  }
#endif
  KeyedNarrow(source, sourcePitch, destination, destinationPitch, width, height, colourMask, key);
}

void BlitKernels::AlphaArgbTo565(const uint8_t* source, ptrdiff_t sourcePitch, uint8_t* destination,
                                 ptrdiff_t destinationPitch, int width, int height) {
  if (!source || !destination || width <= 0 || height <= 0) return;
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasWideVectors()) {
    AlphaWide(source, sourcePitch, destination, destinationPitch, width, height);
    return;
  }
#endif
  AlphaNarrow(source, sourcePitch, destination, destinationPitch, width, height);
}

void BlitKernels::Fill16(uint8_t* destination, ptrdiff_t pitch, int width, int height, uint16_t value) {
  // Height is tested here because FillRows writes its first row before it looks at the height;
  // width it tests itself.
  if (!destination || height <= 0) return;
  FillRows<uint16_t>(destination, pitch, width, height, value);
}

void BlitKernels::Fill32(uint8_t* destination, ptrdiff_t pitch, int width, int height, uint32_t value) {
  if (!destination || height <= 0) return;
  FillRows<uint32_t>(destination, pitch, width, height, value);
}

void BlitKernels::AllowWideVectors(bool allowed) { gWideAllowed = allowed; }

}  // namespace Platform
