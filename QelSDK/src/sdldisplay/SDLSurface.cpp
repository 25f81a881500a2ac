/*
 * Lets the engine lock, fill, key and blit one host surface, which the object owns. Colours are
 * packed in the layout that FromSDLPixelFormat reads from the host surface at each use. Blits are
 * found by type name: RegisterBlitFunctions has to enter BlitSurfaces before the engine can look
 * it up. With a null surface_, sizes read as 0 and locks and drawing are refused.
 */
#include "QelSDK/src/sdldisplay/SDLSurface.h"

#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"
#include "platform/video/VideoSystem.h"

namespace Qel {

Platform::VideoRect ToSDLRect(const Rect& rect) {
  return Platform::VideoRect{rect.left, rect.top, rect.Width(), rect.Height()};
}

PixelFormat FromSDLPixelFormat(const Platform::VideoFormat& format) {
  // SDL describes palette surfaces without masks, so only the bit count is left to build the
  // format from.
  if (format.redMask == 0 && format.greenMask == 0 && format.blueMask == 0 && format.alphaMask == 0) {
    return PixelFormat(format.bitsPerPixel);
  }
  return PixelFormat(format.bitsPerPixel, format.redMask, format.greenMask, format.blueMask, format.alphaMask);
}

Point GetClientCursorPosition(std::intptr_t window) {
  if (window == 0) return Point();
  int x = 0, y = 0;
  Platform::VideoSystem::MousePosition(x, y);
  return Point(x, y);
}

SDLSurface::SDLSurface(std::unique_ptr<Platform::VideoSurface> surface) : surface_(std::move(surface)) {}

SDLSurface::~SDLSurface() {
  // A surface still locked is unlocked before the host frees it.
  Unlock();
}

void SDLSurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

int SDLSurface::GetWidth() const { return surface_ ? surface_->Width() : 0; }

int SDLSurface::GetHeight() const { return surface_ ? surface_->Height() : 0; }

void SDLSurface::DoGetPixelFormat(PixelFormat& out) const {
  out = surface_ ? FromSDLPixelFormat(surface_->Format()) : PixelFormat::None;
}

void SDLSurface::SetColorKey(const Color& key) {
  if (!surface_) return;
  if (key == Color::Transparent()) {
    surface_->ClearColorKey();
    return;
  }
  const PixelFormat format = GetPixelFormat();
  // In an indexed format the pixel is a palette index, which only the host can look up; other
  // formats pack the colour by their masks.
  const uint32_t pixel = format.IsIndexed() ? surface_->MapRgb(key.GetRed(), key.GetGreen(), key.GetBlue())
                                            : key.ConvertTo(format).GetPixel();
  surface_->SetColorKey(pixel);
}

void SDLSurface::DoGetColorKey(Color& out) const {
  if (!surface_ || !surface_->HasColorKey()) {
    out = Color::Transparent();
    return;
  }
  const PixelFormat format = GetPixelFormat();
  if (format.IsIndexed()) {
    uint8_t r = 0, g = 0, b = 0;
    // For an indexed surface this gives the palette entry's colour, which may differ from the
    // colour once passed to SetColorKey. The entry yields no alpha, so 255 is filled in.
    surface_->UnmapRgb(surface_->ColorKey(), r, g, b);
    out = Color(r, g, b, 255);
    return;
  }
  out.SetPixel(format, surface_->ColorKey());
}

// Returns the address of the area's first pixel, while the pitch stays that of a whole row. With a
// pitch of 2560 and 4-byte pixels, an area at left 10, top 2 starts 2 * 2560 + 40 = 5160 bytes in.
// On failure the caller's pitch is not written.
void* SDLSurface::DoLock(const Rect* area, int* pitch, int) {
  if (!surface_) return nullptr;
  int rowPitch = 0;
  auto* pixels = static_cast<uint8_t*>(surface_->Lock(&rowPitch));
  if (!pixels) return nullptr;
  *pitch = rowPitch;
  if (!area) return pixels;
  return pixels + static_cast<ptrdiff_t>(area->top) * rowPitch +
         static_cast<ptrdiff_t>(area->left) * surface_->Format().bytesPerPixel;
}

int SDLSurface::DoUnlock() {
  if (surface_) surface_->Unlock();
  return 0;
}

int SDLSurface::DrawRectangle(const Rect* area, int, const Color&, const Color& fill) {
  if (!surface_) return DisplayStatus::NoDevice;
  // Marked before the fill, so the change counts even if the host then refuses it.
  MarkContentChanged();
  Platform::VideoRect rect;
  if (area) rect = ToSDLRect(*area);
  return surface_->Fill(area ? &rect : nullptr, fill.GetRed(), fill.GetGreen(), fill.GetBlue())
             ? DisplayStatus::Ok
             : DisplayStatus::NoDevice;
}

int SDLSurface::BlitSurfaces(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                             const Rect* destinationArea) {
  if (!source || !destination) return DisplayStatus::Failed;
  auto* from = dynamic_cast<SDLSurface*>(source);
  auto* to = dynamic_cast<SDLSurface*>(destination);
  // The function is registered by type name but receives base pointers, so the real types are
  // checked before surface_ is used.
  if (!from || !to || !from->surface_ || !to->surface_) return DisplayStatus::Unexpected;
  Platform::VideoRect sourceRect;
  Platform::VideoRect destinationRect;
  if (sourceArea) sourceRect = ToSDLRect(*sourceArea);
  if (destinationArea) destinationRect = ToSDLRect(*destinationArea);
  return from->surface_->BlitTo(sourceArea ? &sourceRect : nullptr, *to->surface_,
                                destinationArea ? &destinationRect : nullptr)
             ? DisplayStatus::Ok
             : DisplayStatus::Unexpected;
}

// Source and destination share one type name, so a single entry serves blits in both directions.
void SDLSurface::RegisterBlitFunctions() { RegisterBlitFunction(kTypeName, kTypeName, &BlitSurfaces); }

void SDLSurface::UnregisterBlitFunctions() { UnregisterBlitFunction(kTypeName, kTypeName); }

}  // namespace Qel
