/*
 * Wraps a layer surface and moves its pixels to other plain surfaces, textures and the back
 * buffer. The static functions registered at the end are chosen by the type names of source and
 * destination; they cast both, fetch a texture's level surface where needed, and pass on to
 * CopyPixels, which ignores the colour key, or BlitPixels, which applies it. Both use the device's
 * direct copy when format and size agree and no key applies, and otherwise the converting D3DX
 * load. Blits to the back buffer make a similar choice but fall back to its scratch drawing.
 */
#include "QelSDK/src/d3ddisplay/D3DSurface.h"

#include "QelSDK/src/d3ddisplay/D3DBackBuffer.h"
#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"
#include "QelSDK/src/d3ddisplay/D3DTexture.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"
#include "platform/d3d/D3DX.h"
#include "platform/d3d/Direct3DDevice8.h"

namespace Qel {
namespace {

Platform::D3DRect ToD3DRect(const Rect& rect) {
  return Platform::D3DRect{rect.left, rect.top, rect.right, rect.bottom};
}

Rect WholeOf(const Platform::Direct3DSurface8& surface) {
  return Rect(0, 0, static_cast<int32_t>(surface.GetWidth()), static_cast<int32_t>(surface.GetHeight()));
}

// The source and destination areas (or the whole surfaces) have the same size.
bool SizesMatch(const Platform::Direct3DSurface8& source, const Platform::Direct3DSurface8& destination,
                const Rect* sourceArea, const Rect* destinationArea) {
  // A missing area counts as the whole surface, so a 32 x 32 source area with no destination area
  // on a 64 x 64 surface does not match.
  const Rect from = sourceArea ? *sourceArea : WholeOf(source);
  const Rect to = destinationArea ? *destinationArea : WholeOf(destination);
  return from.Width() == to.Width() && from.Height() == to.Height();
}

// A texture destination without an area means its logical size.
Rect TextureArea(const D3DTexture& texture, const Rect* area) {
  // If null were passed on instead, CopyPixels and BlitPixels would measure the whole level
  // surface, not the logical size.
  return area ? *area : Rect(0, 0, texture.GetWidth(), texture.GetHeight());
}

}  // namespace

D3DSurface::D3DSurface(std::shared_ptr<Platform::Direct3DSurface8> surface) : surface_(std::move(surface)) {}

// Unlocks here, while surface_ and this class's DoUnlock still exist; in the base destructor both
// would be gone.
D3DSurface::~D3DSurface() { Unlock(); }

void D3DSurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

int D3DSurface::GetWidth() const { return surface_ ? static_cast<int>(surface_->GetWidth()) : 0; }

int D3DSurface::GetHeight() const { return surface_ ? static_cast<int>(surface_->GetHeight()) : 0; }

void D3DSurface::DoGetPixelFormat(PixelFormat& out) const {
  out = surface_ ? FromD3DFormat(static_cast<int>(surface_->GetFormat())) : PixelFormat::None;
}

// On success the pointer is to the first pixel of the area, not of the surface, and rows must be
// stepped by the pitch. On failure the result is null and the pitch 0.
void* D3DSurface::DoLock(const Rect* area, int* pitch, int flags) {
  *pitch = 0;
  if (!surface_) return nullptr;
  // Only LockRead alone gives a read-only lock; both flags, or neither, give a writable one.
  const bool readOnly = (flags & LockRead) && !(flags & LockWrite);
  Platform::D3DLockedRect locked;
  const Platform::D3DRect rect = area ? ToD3DRect(*area) : Platform::D3DRect{};
  if (Platform::Failed(surface_->LockRect(locked, area ? &rect : nullptr, readOnly ? Platform::D3DLOCK_READONLY : 0))) {
    return nullptr;
  }
  *pitch = locked.pitch;
  return locked.bits;
}

int D3DSurface::DoUnlock() {
  // Nothing can have been locked without a surface, so this counts as success.
  if (!surface_) return 0;
  return Platform::Succeeded(surface_->UnlockRect()) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

// Copies without conversion or scaling, so callers compare formats and sizes first. The size comes
// from the source area and only the top left corner of the destination area is used:
// (10,10)-(42,42) to (100,50)-(132,82) is a 32 x 32 copy placed at (100,50). The device is the
// source's, so both surfaces must belong to it.
int D3DSurface::DeviceCopy(Platform::Direct3DSurface8* source, Platform::Direct3DSurface8* destination,
                           const Rect* sourceArea, const Rect* destinationArea) {
  if (!source) return DisplayStatus::Failed;
  std::shared_ptr<Platform::Direct3DDevice8> device;
  if (Platform::Failed(source->GetDevice(device))) return DisplayStatus::Failed;
  if (!device) return DisplayStatus::NoDevice;
  if (!destination) return DisplayStatus::Failed;
  const Platform::D3DRect from = ToD3DRect(sourceArea ? *sourceArea : WholeOf(*source));
  const Platform::D3DPoint at =
      destinationArea ? Platform::D3DPoint{destinationArea->left, destinationArea->top} : Platform::D3DPoint{0, 0};
  return Platform::Succeeded(device->CopyRects(source, &from, 1, destination, &at)) ? DisplayStatus::Ok
                                                                                    : DisplayStatus::Unexpected;
}

int D3DSurface::LoadFromSurface(Platform::Direct3DSurface8* destination, Platform::Direct3DSurface8* source,
                                const Rect* sourceArea, const Rect* destinationArea, const Color* key) {
  if (!destination) return DisplayStatus::Failed;
  const Platform::D3DRect from = sourceArea ? ToD3DRect(*sourceArea) : Platform::D3DRect{};
  const Platform::D3DRect to = destinationArea ? ToD3DRect(*destinationArea) : Platform::D3DRect{};
  // D3DX expects the key as A8R8G8B8 whatever the source format, and 0 switches keying off. Opaque
  // black is 0xFF000000 and therefore still works as a key.
  const uint32_t colorKey = key ? key->ConvertTo(PixelFormat::A8R8G8B8).GetPixel() : 0;
  return Platform::Succeeded(Platform::D3DX::LoadSurfaceFromSurface(destination, destinationArea ? &to : nullptr,
                                                                    source, sourceArea ? &from : nullptr,
                                                                    Platform::D3DX_FILTER_NONE, colorKey))
             ? DisplayStatus::Ok
             : DisplayStatus::Unexpected;
}

// Pixels in the source's key colour are copied like the rest. An A8R8G8B8 source for an A4R4G4B4
// destination takes the load, which converts; equal formats and sizes take the device copy.
int D3DSurface::CopyPixels(Platform::Direct3DSurface8* source, Platform::Direct3DSurface8* destination,
                           const Rect* sourceArea, const Rect* destinationArea) {
  if (!source || !destination) return DisplayStatus::Failed;
  if (source->GetFormat() == destination->GetFormat() &&
      SizesMatch(*source, *destination, sourceArea, destinationArea)) {
    return DeviceCopy(source, destination, sourceArea, destinationArea);
  }
  return LoadFromSurface(destination, source, sourceArea, destinationArea, nullptr);
}

int D3DSurface::BlitPixels(Platform::Direct3DSurface8* source, const Color& key,
                           Platform::Direct3DSurface8* destination, const Rect* sourceArea,
                           const Rect* destinationArea) {
  if (!source || !destination) return DisplayStatus::Failed;
  // Color::Transparent() stands for "no key". A real key rules out the device copy even for equal
  // formats, since CopyRects cannot test colours. The load writes transparent black where the key
  // matches, so destination pixels there are replaced, not kept.
  const bool keyed = key != Color::Transparent();
  if (!keyed && source->GetFormat() == destination->GetFormat() &&
      SizesMatch(*source, *destination, sourceArea, destinationArea)) {
    return DeviceCopy(source, destination, sourceArea, destinationArea);
  }
  return LoadFromSurface(destination, source, sourceArea, destinationArea, keyed ? &key : nullptr);
}

int D3DSurface::CopyToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DSurface*>(source);
  auto* to = dynamic_cast<D3DSurface*>(destination);
  // The casts give null for a null pointer as well as for another type, so both end here.
  if (!from || !to) return DisplayStatus::Failed;
  return CopyPixels(from->GetSurface(), to->GetSurface(), sourceArea, destinationArea);
}

int D3DSurface::CopyToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DSurface*>(source);
  auto* to = dynamic_cast<D3DTexture*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  // Held in a local so that the level surface outlives the raw pointer given to CopyPixels.
  const auto level = to->GetLevelSurface();
  if (!level) return DisplayStatus::Failed;
  const Rect area = TextureArea(*to, destinationArea);
  return CopyPixels(from->GetSurface(), level.get(), sourceArea, &area);
}

int D3DSurface::BlitToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DSurface*>(source);
  auto* to = dynamic_cast<D3DSurface*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  // Only the source's key counts; one set on the destination has no effect.
  return BlitPixels(from->GetSurface(), from->GetColorKey(), to->GetSurface(), sourceArea, destinationArea);
}

int D3DSurface::BlitToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DSurface*>(source);
  auto* to = dynamic_cast<D3DTexture*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  const auto level = to->GetLevelSurface();
  if (!level) return DisplayStatus::Failed;
  const Rect area = TextureArea(*to, destinationArea);
  return BlitPixels(from->GetSurface(), from->GetColorKey(), level.get(), sourceArea, &area);
}

int D3DSurface::BlitToBackBuffer(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                 const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DSurface*>(source);
  auto* to = dynamic_cast<D3DBackBuffer*>(destination);
  if (!from || !to || !from->GetSurface()) return DisplayStatus::Failed;
  const Color key = from->GetColorKey();
  const bool keyed = key != Color::Transparent();
  Platform::Direct3DSurface8* surface = from->GetSurface();
  // The direct copy overwrites the screen without blending, so a source with alpha must not take
  // it even when the formats agree. An X8R8G8B8 box of 200 x 50 drawn at its own size on an
  // X8R8G8B8 back buffer is copied; drawn at 400 x 100 it goes to ScratchDraw, as it also does
  // when the back buffer has no surface at the moment.
  if (!keyed && !from->GetPixelFormat().HasAlpha() && to->GetSurface() &&
      surface->GetFormat() == to->GetSurface()->GetFormat() &&
      SizesMatch(*surface, *to->GetSurface(), sourceArea, destinationArea)) {
    return DeviceCopy(surface, to->GetSurface(), sourceArea, destinationArea);
  }
  return to->ScratchDraw(surface, key, sourceArea, destinationArea);
}

// The source type comes first in each pair. The back buffer gets a blit but no copy function here.
void D3DSurface::RegisterBlitFunctions() {
  RegisterCopyFunction(kTypeName, kTypeName, &CopyToSurface);
  RegisterCopyFunction(kTypeName, D3DTexture::kTypeName, &CopyToTexture);
  RegisterBlitFunction(kTypeName, kTypeName, &BlitToSurface);
  RegisterBlitFunction(kTypeName, D3DTexture::kTypeName, &BlitToTexture);
  RegisterBlitFunction(kTypeName, D3DBackBuffer::kTypeName, &BlitToBackBuffer);
}

// Must name the same five pairs as RegisterBlitFunctions, so a pair added there needs its line
// here too.
void D3DSurface::UnregisterBlitFunctions() {
  UnregisterCopyFunction(kTypeName, kTypeName);
  UnregisterCopyFunction(kTypeName, D3DTexture::kTypeName);
  UnregisterBlitFunction(kTypeName, kTypeName);
  UnregisterBlitFunction(kTypeName, D3DTexture::kTypeName);
  UnregisterBlitFunction(kTypeName, D3DBackBuffer::kTypeName);
}

}  // namespace Qel
