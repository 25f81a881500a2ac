#pragma once
// One tile source of the background tile cache: an image made of small tiles
// through a tile map. The tiles' pixels are 16-bit in one pixel format, each
// tile tileWidth x tileHeight pixels stored row by row, the tiles one after
// the other; the map holds one tile index per map cell, rows of `stride`
// entries, 16-bit indices or 8-bit ones. Map cell (r, c) shows its tile at
// (c x tileWidth, r x tileHeight); the image is width x height pixels.
//
// An index beyond the tiles, or a map that does not cover the image, shows
// pixel 0 there; the image never reads outside its tables.

#include <cstdint>
#include <vector>

#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

class DrawingSurface;

class TileMapImage {
 public:
  TileMapImage(int width, int height, int tileWidth, int tileHeight, const PixelFormat& format,
               std::vector<uint16_t> tilePixels, std::vector<uint16_t> indices, int stride);
  // A map of 8-bit indices.
  TileMapImage(int width, int height, int tileWidth, int tileHeight, const PixelFormat& format,
               std::vector<uint16_t> tilePixels, const std::vector<uint8_t>& indices, int stride);

  // Positive sizes and a 16-bit format with colour channels.
  bool IsValid() const;
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const PixelFormat& GetPixelFormat() const { return format_; }
  bool HasWideIndices() const { return wideIndices_; }
  // The pixel at (x, y); 0 outside the image or where the map names no tile.
  uint16_t GetPixel(int x, int y) const;

  // Writes the image's pixels inside `rect` (image coordinates, cut to the
  // image and the surface) into the surface at the same coordinates,
  // converted to the surface's format. False when the image is not valid or
  // the surface cannot be locked or converted into.
  bool Render(DrawingSurface* surface, const Rect& rect) const;

 private:
  // The tile shown in map cell (row, column), or null.
  const uint16_t* TileAt(int row, int column) const;

  int width_;
  int height_;
  int tileWidth_;
  int tileHeight_;
  PixelFormat format_;
  std::vector<uint16_t> tilePixels_;
  std::vector<uint16_t> indices_;
  int stride_;
  bool wideIndices_;
};

}  // namespace Qel
