/*
 * Cuts one pixel buffer into a row-major grid of device surfaces and draws from the grid as if it
 * were one image. Create makes the tiles. Copies and blits arrive through the registered pair
 * functions and meet in Dispatch, which splits the source area along the tile borders and sends
 * each piece through DrawingSurface's static Copy or Blit with the tile as source. The pixels are
 * thus moved by whatever function is registered for the tile's own type and the destination's.
 */
#include "QelSDK/src/surface/MultiSurface.h"

#include <algorithm>
#include <cstdint>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"

namespace Qel {

MultiSurface::MultiSurface(int width, int height, int columns, int tileWidth, int tileHeight)
    : width_(width), height_(height), columns_(columns), tileWidth_(tileWidth), tileHeight_(tileHeight) {}

std::unique_ptr<MultiSurface> MultiSurface::Create(DisplayDevice* device, int tileWidth, int tileHeight,
                                                   const void* pixels, int width, int height, int pitch,
                                                   const PixelFormat& format, int kind, const Color& colorKey) {
  // Sizes below 1 give null without setting the engine error, unlike the bad arguments below.
  if (tileWidth < 1 || tileHeight < 1 || width < 1 || height < 1) return nullptr;
  const int bytesPerPixel = format.GetBytesPerPixel();
  if (!device || !pixels || bytesPerPixel == 0 ||
      static_cast<int64_t>(pitch) < static_cast<int64_t>(width) * bytesPerPixel) {
    SetEngineError(DisplayStatus::Failed);
    return nullptr;
  }
  // Rounds up without the overflow that adding tileWidth first could cause: width 300 with tiles
  // of 128 gives 299 / 128 + 1 = 3 columns, and width 256 gives 2.
  const int columns = (width - 1) / tileWidth + 1;
  const int rows = (height - 1) / tileHeight + 1;
  std::unique_ptr<MultiSurface> surface(new MultiSurface(width, height, columns, tileWidth, tileHeight));
  surface->tiles_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Each tile is read in place from the caller's buffer, so it is passed the pitch of the
      // whole image, not one of its own width.
      const uint8_t* start = bytes + static_cast<ptrdiff_t>(r) * tileHeight * pitch +
                             static_cast<ptrdiff_t>(c) * tileWidth * bytesPerPixel;
      // The last column takes the remainder: 300 - 2 * 128 = 44 pixels.
      const int w = std::min(tileWidth, width - c * tileWidth);
      const int h = std::min(tileHeight, height - r * tileHeight);
      // A tile the device refuses stays a hole (its pieces answer 1); the
      // image keeps its size, also when every tile failed.
      surface->tiles_.push_back(device->CreateSurfaceFromPixels(start, w, h, pitch, format, kind, colorKey));
    }
  }
  return surface;
}

void MultiSurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

const DrawingSurface* MultiSurface::FirstTile() const {
  for (const DrawingSurfacePtr& tile : tiles_) {
    if (tile) return tile.get();
  }
  return nullptr;
}

void MultiSurface::SetColorKey(const Color& key) {
  for (const DrawingSurfacePtr& tile : tiles_) {
    if (tile) tile->SetColorKey(key);
  }
}

void MultiSurface::DoGetPixelFormat(PixelFormat& out) const {
  const DrawingSurface* tile = FirstTile();
  out = tile ? tile->GetPixelFormat() : PixelFormat::None;
}

void MultiSurface::DoGetColorKey(Color& out) const {
  const DrawingSurface* tile = FirstTile();
  out = tile ? tile->GetColorKey() : Color::Transparent();
}

void* MultiSurface::DoLock(const Rect*, int* pitch, int) {
  *pitch = 0;
  return nullptr;
}

int MultiSurface::Dispatch(DrawingSurface* destination, const Rect* sourceArea, const Rect* destinationArea,
                           bool blit) {
  // Without tiles the row count would be 0 and the clamps below would get an upper bound of -1,
  // which std::clamp does not allow.
  if (tiles_.empty()) return !sourceArea || sourceArea->IsEmpty() ? DisplayStatus::Ok : DisplayStatus::Failed;
  const Rect source = sourceArea ? *sourceArea : Rect(0, 0, width_, height_);
  const Rect target =
      destinationArea ? *destinationArea : Rect(0, 0, destination->GetWidth(), destination->GetHeight());
  // This also keeps the two divisions below from dividing by 0.
  if (source.Width() <= 0 || source.Height() <= 0) return DisplayStatus::Ok;
  const double scaleX = static_cast<double>(target.Width()) / source.Width();
  const double scaleY = static_cast<double>(target.Height()) / source.Height();

  const int rows = GetRows();
  // Right and bottom are exclusive, hence the - 1: a source from 100 to 260 over tiles of 128
  // spans columns 0 to 259 / 128 = 2. The clamp keeps an area that reaches past the image inside
  // the grid.
  const int firstColumn = std::clamp(source.left / tileWidth_, 0, columns_ - 1);
  const int lastColumn = std::clamp((source.right - 1) / tileWidth_, 0, columns_ - 1);
  const int firstRow = std::clamp(source.top / tileHeight_, 0, rows - 1);
  const int lastRow = std::clamp((source.bottom - 1) / tileHeight_, 0, rows - 1);

  int result = DisplayStatus::Ok;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const Point origin(c * tileWidth_, r * tileHeight_);
      const Rect tileArea(origin.x, origin.y, origin.x + std::min(tileWidth_, width_ - origin.x),
                          origin.y + std::min(tileHeight_, height_ - origin.y));
      // Parts of the source outside the image fall away here, while the scale still comes from the
      // uncut areas, so the remaining pieces keep their place and size.
      const Rect piece = source & tileArea;
      if (piece.Width() <= 0 || piece.Height() <= 0) continue;
      const Rect pieceSource = piece - origin;
      Rect pieceTarget;
      // The source 100 to 260 drawn onto a target 0 to 320 has scale 2: its pieces start at 0, 56
      // and 312 and are 56, 256 and 8 wide.
      pieceTarget.left = target.left + static_cast<int>((piece.left - source.left) * scaleX);
      pieceTarget.top = target.top + static_cast<int>((piece.top - source.top) * scaleY);
      pieceTarget.SetWidth(static_cast<int>(piece.Width() * scaleX));
      pieceTarget.SetHeight(static_cast<int>(piece.Height() * scaleY));
      DrawingSurface* tile =
          tiles_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)].get();
      int pieceResult = DisplayStatus::Failed;
      if (tile) {
        pieceResult = blit ? DrawingSurface::Blit(tile, destination, &pieceSource, &pieceTarget)
                           : DrawingSurface::Copy(tile, destination, &pieceSource, &pieceTarget);
      }
      // A failed piece does not stop the others; the status of the last one that failed is
      // returned.
      if (pieceResult != DisplayStatus::Ok) result = pieceResult;
    }
  }
  return result;
}

int MultiSurface::CopyFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea) {
  // The cast also gives null for a null source, so both cases answer Failed.
  auto* tiled = dynamic_cast<MultiSurface*>(source);
  if (!tiled || !destination) return DisplayStatus::Failed;
  return tiled->Dispatch(destination, sourceArea, destinationArea, false);
}

int MultiSurface::BlitFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                           const Rect* destinationArea) {
  auto* tiled = dynamic_cast<MultiSurface*>(source);
  if (!tiled || !destination) return DisplayStatus::Failed;
  return tiled->Dispatch(destination, sourceArea, destinationArea, true);
}

int MultiSurface::Refuse(DrawingSurface*, DrawingSurface*, const Rect*, const Rect*) { return DisplayStatus::Failed; }

// The base name stands for every surface type that lists it, so one entry for each direction is
// enough. The Refuse entries make a tiled destination answer Failed.
void MultiSurface::RegisterBlitFunctions() {
  RegisterCopyFunction(kTypeName, DrawingSurface::kTypeName, &CopyFrom);
  RegisterBlitFunction(kTypeName, DrawingSurface::kTypeName, &BlitFrom);
  RegisterCopyFunction(DrawingSurface::kTypeName, kTypeName, &Refuse);
  RegisterBlitFunction(DrawingSurface::kTypeName, kTypeName, &Refuse);
}

// Must name the same four pairs as RegisterBlitFunctions.
void MultiSurface::UnregisterBlitFunctions() {
  UnregisterCopyFunction(kTypeName, DrawingSurface::kTypeName);
  UnregisterBlitFunction(kTypeName, DrawingSurface::kTypeName);
  UnregisterCopyFunction(DrawingSurface::kTypeName, kTypeName);
  UnregisterBlitFunction(DrawingSurface::kTypeName, kTypeName);
}

}  // namespace Qel
