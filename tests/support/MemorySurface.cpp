/*
 * Keeps pixels in one byte vector, row after row without padding, and does all drawing through
 * GetPixel and SetPixel. Copy and blit both end in Move, which differs between them only in
 * whether the colour key counts. The static functions are entered in the engine's registry for the
 * pair of this type with itself, so RegisterBlitFunctions must run before the registry can find
 * them.
 */
#include "tests/support/MemorySurface.h"

#include <algorithm>
#include <cstring>

#include "QelSDK/src/surface/SurfacePairRegistry.h"

namespace QelTest {

// Negative sizes become 0 and a pixel takes at least one byte. pitch_ and bytes_ are computed from
// other members, so those must be declared earlier in the class. A 5 by 2 surface with 2-byte
// pixels has a pitch of 10 and 20 bytes.
MemorySurface::MemorySurface(int width, int height, const Qel::PixelFormat& format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      bytesPerPixel_(std::max(format.GetBytesPerPixel(), 1)),
      pitch_(width_ * bytesPerPixel_),
      bytes_(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0),
      key_(Qel::Color::Transparent()) {}

void MemorySurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(Qel::DrawingSurface::kTypeName);
}

// Does not check the position, so callers must keep x and y inside the surface. Bytes the format
// does not use stay 0.
uint32_t MemorySurface::GetPixel(int x, int y) const {
  uint32_t pixel = 0;
  std::memcpy(&pixel, bytes_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytesPerPixel_,
              static_cast<size_t>(bytesPerPixel_));
  return pixel;
}

void MemorySurface::SetPixel(int x, int y, uint32_t pixel) {
  // Fill, DrawRectangle and Move all write through here, so each of their pixels reports the
  // change.
  MarkContentChanged();
  std::memcpy(bytes_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytesPerPixel_, &pixel,
              static_cast<size_t>(bytesPerPixel_));
}

Qel::Color MemorySurface::GetColor(int x, int y) const {
  Qel::Color color;
  color.SetPixel(format_, GetPixel(x, y));
  return color;
}

void MemorySurface::Fill(uint32_t pixel) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, pixel);
  }
}

// Paints only the fill colour; the unnamed parameters are ignored. Clipping to the surface keeps
// SetPixel in range.
int MemorySurface::DrawRectangle(const Qel::Rect* area, int, const Qel::Color&, const Qel::Color& fill) {
  const Qel::Rect whole(0, 0, width_, height_);
  const Qel::Rect target = area ? (*area & whole) : whole;
  const uint32_t pixel = fill.ConvertTo(format_).GetPixel();
  for (int y = target.top; y < target.bottom; ++y) {
    for (int x = target.left; x < target.right; ++x) SetPixel(x, y, pixel);
  }
  return 0;
}

void* MemorySurface::DoLock(const Qel::Rect* area, int* pitch, int) {
  ++lockCount_;
  *pitch = pitch_;
  // The pitch is already set when an empty surface returns null.
  if (bytes_.empty()) return nullptr;
  uint8_t* first = bytes_.data();
  // Points at the area's top left pixel: left 3, top 2 with 2-byte pixels and a pitch of 20 gives
  // byte 46. The area is not clipped.
  if (area) first += static_cast<size_t>(area->top) * pitch_ + static_cast<size_t>(area->left) * bytesPerPixel_;
  return first;
}

int MemorySurface::Move(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                        const Qel::Rect* destinationArea, bool keyed) {
  auto* from = dynamic_cast<MemorySurface*>(source);
  auto* to = dynamic_cast<MemorySurface*>(destination);
  // The cast also gives null for a null surface, so that case returns 1 as well.
  if (!from || !to) return 1;
  const Qel::Rect area = sourceArea ? *sourceArea : Qel::Rect(0, 0, from->width_, from->height_);
  // Only the top left corner of the destination area is used; its size is ignored and nothing is
  // scaled.
  const Qel::Point at = destinationArea ? destinationArea->TopLeft() : Qel::Point();
  const bool hasKey = keyed && from->HasColorKey();
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const int tx = at.x + (x - area.left);
      const int ty = at.y + (y - area.top);
      // Pixels outside either surface are skipped one by one, so the rest keep their offset: with
      // a source left of -2, column 0 lands two pixels right of the target corner.
      if (x < 0 || y < 0 || x >= from->width_ || y >= from->height_) continue;
      if (tx < 0 || ty < 0 || tx >= to->width_ || ty >= to->height_) continue;
      const Qel::Color color = from->GetColor(x, y);
      // Alpha is left out of the comparison, so a pixel matches the key whatever its alpha.
      if (hasKey && color.GetRed() == from->key_.GetRed() && color.GetGreen() == from->key_.GetGreen() &&
          color.GetBlue() == from->key_.GetBlue()) {
        continue;
      }
      // Equal formats copy the raw pixel, which keeps its bits exact; otherwise it is converted
      // through Color.
      to->SetPixel(tx, ty,
                   from->format_ == to->format_ ? from->GetPixel(x, y) : color.ConvertTo(to->format_).GetPixel());
    }
  }
  return 0;
}

int MemorySurface::CopyPixels(Qel::DrawingSurface* source, Qel::DrawingSurface* destination,
                              const Qel::Rect* sourceArea, const Qel::Rect* destinationArea) {
  return Move(source, destination, sourceArea, destinationArea, false);
}

int MemorySurface::BlitPixels(Qel::DrawingSurface* source, Qel::DrawingSurface* destination,
                              const Qel::Rect* sourceArea, const Qel::Rect* destinationArea) {
  return Move(source, destination, sourceArea, destinationArea, true);
}

void MemorySurface::RegisterBlitFunctions() {
  Qel::RegisterCopyFunction(kTypeName, kTypeName, &CopyPixels);
  Qel::RegisterBlitFunction(kTypeName, kTypeName, &BlitPixels);
}

// Must name the same type pairs as RegisterBlitFunctions.
void MemorySurface::UnregisterBlitFunctions() {
  Qel::UnregisterCopyFunction(kTypeName, kTypeName);
  Qel::UnregisterBlitFunction(kTypeName, kTypeName);
}

}  // namespace QelTest
