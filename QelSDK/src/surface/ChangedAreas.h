#pragma once
// Where a new frame differs from the one shown before: both frames are cut
// into tiles (kTileWidth pixels by kTileHeight rows, smaller at the right and
// bottom edges) and every tile holding a changed pixel is reported. Changed
// tiles next to each other in one band of rows become one rectangle, and a
// rectangle continues a same-width one of the band above.
//
// The frames share size and pixel layout; only their pitches may differ.

#include <cstdint>
#include <vector>

#include "QelSDK/src/geometry/Rect.h"

namespace Qel {

class ChangedAreas {
 public:
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 16;

  struct Frame {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
  };

  // Replaces `out` with the changed rectangles, top to bottom and left to
  // right; empty when the frames are alike (or a size is not positive).
  static void Find(const Frame& current, const Frame& previous, int width, int height, int bytesPerPixel,
                   std::vector<Rect>& out);
  // Copies the rectangles' pixels from one frame into the other.
  static void Copy(const Frame& from, uint8_t* toPixels, int toPitch, const std::vector<Rect>& areas,
                   int bytesPerPixel);
};

}  // namespace Qel
