#pragma once
// The process-wide store of cel palettes, found by checksum, so that cels
// naming the same colours share one palette. Palettes that no cel holds any
// more are dropped when the next new palette is made; the rest go at exit.
// Main thread only.
//
// Two different tables can have the same checksum; each keeps its own
// palette, so a cel never gets colours other than its own.

#include <cstdint>
#include <vector>

#include "QelSDK/src/sprite/CelPalette.h"

namespace Qel {

class PaletteCache {
 public:
  // The palette with exactly these entries, made when there is none.
  static CelPalettePtr Acquire(std::vector<uint32_t> entries);
  // The first palette stored under the checksum, or null.
  static CelPalettePtr Find(uint32_t checksum);
  static size_t GetSize();
  static void Clear();
};

}  // namespace Qel
