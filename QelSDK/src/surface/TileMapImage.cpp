/*
 * Draws an image that exists only as a tile map and a pool of 16-bit tiles. TileAt turns a map
 * cell into a pointer to the tile's first pixel, or null if the tables do not cover it, and both
 * GetPixel and Render go through it. Render builds one row at a time in a buffer and has
 * ConvertPixels write it to the locked surface. IsValid comes first in both, because they divide
 * by the tile sizes.
 */
#include "QelSDK/src/surface/TileMapImage.h"

#include <algorithm>

#include "QelSDK/src/surface/ConvertPixels.h"
#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

TileMapImage::TileMapImage(int width, int height, int tileWidth, int tileHeight, const PixelFormat& format,
                           std::vector<uint16_t> tilePixels, std::vector<uint16_t> indices, int stride)
    : width_(width),
      height_(height),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight),
      format_(format),
      tilePixels_(std::move(tilePixels)),
      indices_(std::move(indices)),
      stride_(stride),
      wideIndices_(true) {}

// Widens the indices to 16 bits so that TileAt deals with one type. The other constructor has set
// wideIndices_ to true, so it is corrected afterwards.
TileMapImage::TileMapImage(int width, int height, int tileWidth, int tileHeight, const PixelFormat& format,
                           std::vector<uint16_t> tilePixels, const std::vector<uint8_t>& indices, int stride)
    : TileMapImage(width, height, tileWidth, tileHeight, format, std::move(tilePixels),
                   std::vector<uint16_t>(indices.begin(), indices.end()), stride) {
  wideIndices_ = false;
}

bool TileMapImage::IsValid() const {
  return width_ > 0 && height_ > 0 && tileWidth_ > 0 && tileHeight_ > 0 && stride_ >= 0 &&
         format_.GetBitsPerPixel() == 16 && (format_.GetRedMask() | format_.GetGreenMask() | format_.GetBlueMask());
}

const uint16_t* TileMapImage::TileAt(int row, int column) const {
  // Without this check a column past the stride would show a cell of the next row: with stride 4,
  // row 1, column 4 would become cell 8, the start of row 2.
  if (column >= stride_) return nullptr;
  const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(column);
  if (cell >= indices_.size()) return nullptr;
  const size_t tileSize = static_cast<size_t>(tileWidth_) * static_cast<size_t>(tileHeight_);
  const size_t first = indices_[cell] * tileSize;
  // The whole tile must fit. With 8 x 8 tiles, index 3 starts at 192 and needs 256 pixels in the
  // pool. Subtracting, after first is known to be below the size, cannot wrap around.
  if (first >= tilePixels_.size() || tileSize > tilePixels_.size() - first) return nullptr;
  return tilePixels_.data() + first;
}

uint16_t TileMapImage::GetPixel(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint16_t* tile = TileAt(y / tileHeight_, x / tileWidth_);
  return tile ? tile[(y % tileHeight_) * tileWidth_ + x % tileWidth_] : 0;
}

bool TileMapImage::Render(DrawingSurface* surface, const Rect& rect) const {
  if (!IsValid() || !surface) return false;
  Rect area = rect & Rect(0, 0, std::min(width_, surface->GetWidth()), std::min(height_, surface->GetHeight()));
  // Nothing to draw counts as success, and the surface is not locked.
  if (area.Width() <= 0 || area.Height() <= 0) return true;
  int pitch = 0;
  auto* pixels = static_cast<uint8_t*>(surface->Lock(&area, &pitch, DrawingSurface::LockWrite));
  if (!pixels) return false;
  const PixelFormat target = surface->GetPixelFormat();
  std::vector<uint16_t> row(static_cast<size_t>(area.Width()));
  bool ok = true;
  for (int y = area.top; y < area.bottom && ok; ++y) {
    // The row, one tile span at a time.
    for (int x = area.left; x < area.right;) {
      const int column = x / tileWidth_;
      // The span ends at the tile's right edge or the area's, whichever is nearer. With 16-pixel
      // tiles, an area from 10 to 40 gives spans 10-16, 16-32 and 32-40. The 64-bit product keeps
      // the edge of the last tile from overflowing.
      const int spanEnd = static_cast<int>(std::min<int64_t>(area.right, (int64_t{column} + 1) * tileWidth_));
      uint16_t* out = row.data() + (x - area.left);
      if (const uint16_t* tile = TileAt(y / tileHeight_, column)) {
        const uint16_t* in = tile + (y % tileHeight_) * tileWidth_ + (x - column * tileWidth_);
        std::copy(in, in + (spanEnd - x), out);
      } else {
        std::fill(out, out + (spanEnd - x), uint16_t{0});
      }
      x = spanEnd;
    }
    // The buffer's pitch is in bytes, two per pixel. The locked pixels start at the area's top
    // left corner, hence y - area.top. A failure ends the loop but still reaches the Unlock below.
    ok = ConvertPixels(area.Width(), 1, row.data(), area.Width() * 2, format_,
                       pixels + static_cast<ptrdiff_t>(y - area.top) * pitch, pitch, target);
  }
  surface->Unlock();
  return ok;
}

}  // namespace Qel
