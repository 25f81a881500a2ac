#include "QelSDK/src/surface/FrameRecord.h"

#include <bit>
#include <utility>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {
namespace {

uint64_t Pair(int32_t high, int32_t low) {
  return static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low);
}

}  // namespace

void FrameRecord::Clear() {
  words_.clear();
  complete_ = true;
}

int FrameRecord::AddDrawing(Kind kind, const DrawingSurface* source, const Rect* sourceArea,
                            const Rect* destinationArea) {
  AddKind(kind);
  if (!source) {
    AddValue(0);
    return 1;
  }
  // The stamp names the surface and its pixels at once; the key is read
  // apart, since setting it changes no pixel.
  AddValue(source->GetContentStamp());
  AddColor(source->GetColorKey());
  AddRect(sourceArea);
  if (placesRecorded_) AddRect(destinationArea);
  return 0;
}

void FrameRecord::AddFloat(float value) { AddValue(std::bit_cast<uint32_t>(value)); }

void FrameRecord::AddPoint(const Point& point) { AddValue(Pair(point.x, point.y)); }

void FrameRecord::AddRect(const Rect* area) {
  if (!area) {
    AddValue(0);
    return;
  }
  AddValue(1);
  AddValue(Pair(area->left, area->top));
  AddValue(Pair(area->right, area->bottom));
}

void FrameRecord::AddColor(const Color& color) {
  AddValue(uint64_t{color.GetAlpha()} << 24 | uint64_t{color.GetRed()} << 16 | uint64_t{color.GetGreen()} << 8 |
           color.GetBlue());
}

void FrameRecord::Swap(FrameRecord& other) noexcept {
  words_.swap(other.words_);
  std::swap(complete_, other.complete_);
}

}  // namespace Qel
