#pragma once
// An image cut into a grid of tiles, each a real device surface: the stand-in
// for images larger than the largest surface a device accepts. Every tile has
// the full tile size except those of the last column and row, which hold the
// remainder. A tiled surface is only ever a source: copies and blits into it,
// and locks, are refused.

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class DisplayDevice;

class MultiSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::MultiSurface";

  // Cuts height rows of pitch bytes (in `format`) into tiles made with the
  // device's CreateSurfaceFromPixels. Null when a size is below 1 or the
  // arguments cannot describe the pixels. A tile the device refuses stays
  // empty (the engine's last-error value holds the device's code) and its
  // pieces answer 1; the image keeps its size even when every tile failed.
  static std::unique_ptr<MultiSurface> Create(DisplayDevice* device, int tileWidth, int tileHeight, const void* pixels,
                                              int width, int height, int pitch, const PixelFormat& format, int kind,
                                              const Color& colorKey);

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  // Sets the key on every tile.
  void SetColorKey(const Color& key) override;

  int GetColumns() const { return columns_; }
  int GetRows() const { return columns_ > 0 ? static_cast<int>(tiles_.size()) / columns_ : 0; }
  int GetTileWidth() const { return tileWidth_; }
  int GetTileHeight() const { return tileHeight_; }
  // Row-major, top row first; an empty pointer where a tile could not be made.
  const std::vector<DrawingSurfacePtr>& GetTiles() const { return tiles_; }

  static void RegisterBlitFunctions();
  static void UnregisterBlitFunctions();

 protected:
  // The first existing tile's format and key (`None`, `Transparent` without one).
  void DoGetPixelFormat(PixelFormat& out) const override;
  void DoGetColorKey(Color& out) const override;
  // A tiled image cannot be locked: null, pitch 0.
  void* DoLock(const Rect* area, int* pitch, int flags) override;
  int DoUnlock() override { return 0; }

 private:
  MultiSurface(int width, int height, int columns, int tileWidth, int tileHeight);
  const DrawingSurface* FirstTile() const;
  int Dispatch(DrawingSurface* destination, const Rect* sourceArea, const Rect* destinationArea, bool blit);

  static int CopyFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);
  static int BlitFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);
  static int Refuse(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                    const Rect* destinationArea);

  int width_;
  int height_;
  std::vector<DrawingSurfacePtr> tiles_;
  int columns_;
  int tileWidth_;
  int tileHeight_;
};

}  // namespace Qel
