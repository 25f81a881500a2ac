#pragma once
// One image of an old sprite file: a frame assembled from cels of one depth.
//
// Stored as width, height, bits per pixel and cel count C (uint16 each), then
// C cels (SpriteCel). The frame grows to hold every cel it takes; its size is
// kept in 32 bits, so a cel's far edge (offset + size) never wraps.
//
// Its image (MakeImage): 32-bit frames in A8R8G8B8, 16-bit frames in
// A4R4G4B4, the cels' samples as stored; 8-bit frames whose cels carry a
// palette in A8R8G8B8 through the palette of the first such cel (the indices
// equal to a keyed cel's packed key become transparent magenta), 8-bit frames
// without a palette and other depths give no image.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QelSDK/src/sprite/CelFrameImage.h"
#include "QelSDK/src/sprite/CelTarget.h"
#include "QelSDK/src/sprite/SpriteCel.h"
#include "QelSDK/src/streams/SquishFile.h"

namespace Qel {

class CelFrame {
 public:
  // The largest image composed, in bytes of pixel rows (as for version-7 images).
  static constexpr int64_t kMaxImageBytes = int64_t{256} << 20;
  // Cels may cover the frame this many times over; the cels beyond are left out.
  static constexpr int64_t kOverdrawLimit = 16;

  // Empties the frame, reads its header and its cels (each through AddCel).
  // False when the header or a cel cannot be read; the cels read before stay.
  bool Read(SquishFile& file);
  // Takes the cel unless its depth differs from the frame's (a frame without
  // a depth takes the cel's); the frame grows to hold the cel.
  bool AddCel(SpriteCel cel);
  // Draws the cels, in order, each at its offset into the target (the whole
  // frame's buffer). Stops at the first cel that fails, and where the cels
  // would cover the frame more than kOverdrawLimit times: false then, the cels
  // before it drawn.
  bool Compose(const CelTarget& target) const;
  // The frame's pixels, or an empty image (see above; also for a frame without
  // width or height, or larger than kMaxImageBytes).
  CelFrameImage MakeImage() const;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  bool Is32Bit() const { return is32Bit_; }
  const std::vector<SpriteCel>& GetCels() const { return cels_; }

 private:
  // Compose's drawing: the number of cels handled before it stopped (all of
  // them when none failed).
  size_t DrawCels(const CelTarget& target) const;

  std::vector<SpriteCel> cels_;
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  bool is32Bit_ = false;
};

}  // namespace Qel
