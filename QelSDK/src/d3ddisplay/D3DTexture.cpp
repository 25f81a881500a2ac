/*
 * Wraps a Direct3D texture as a drawing surface and moves its pixels to other surfaces, working on
 * level 0 throughout. The static pair functions are entered in the registries under their source
 * and destination type names. Each casts both surfaces to those types, fills in a missing texture
 * area from the logical size, and hands the level's surface to D3DSurface or, for the back buffer,
 * the texture itself to DrawTexture.
 */
#include "QelSDK/src/d3ddisplay/D3DTexture.h"

#include "QelSDK/src/d3ddisplay/D3DBackBuffer.h"
#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"

namespace Qel {
namespace {

Platform::D3DRect ToD3DRect(const Rect& rect) {
  return Platform::D3DRect{rect.left, rect.top, rect.right, rect.bottom};
}

// A texture source without an area means its logical size.
Rect LogicalArea(const D3DTexture& texture, const Rect* area) {
  // An image of 100x60 held in a 128x64 level gives (0, 0, 100, 60). Passing null on instead would
  // mean the whole level, so 28 unused columns and 4 unused rows would come along.
  return area ? *area : Rect(0, 0, texture.GetWidth(), texture.GetHeight());
}

}  // namespace

D3DTexture::D3DTexture(std::shared_ptr<Platform::Direct3DTexture8> texture, int width, int height)
    : texture_(std::move(texture)), width_(width), height_(height) {}

// Unlocks here because a virtual call made from the base destructor would no longer reach this
// class's DoUnlock, and texture_ would already be gone.
D3DTexture::~D3DTexture() { Unlock(); }

void D3DTexture::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

// Asks the level itself, as width_ holds only the size given to the constructor.
int D3DTexture::GetAllocatedWidth() const {
  Platform::D3DSurfaceDesc desc;
  if (!texture_ || Platform::Failed(texture_->GetLevelDesc(0, desc))) return 0;
  return static_cast<int>(desc.width);
}

int D3DTexture::GetAllocatedHeight() const {
  Platform::D3DSurfaceDesc desc;
  if (!texture_ || Platform::Failed(texture_->GetLevelDesc(0, desc))) return 0;
  return static_cast<int>(desc.height);
}

void D3DTexture::DoGetPixelFormat(PixelFormat& out) const {
  Platform::D3DSurfaceDesc desc;
  if (!texture_ || Platform::Failed(texture_->GetLevelDesc(0, desc))) {
    out = PixelFormat::None;
    return;
  }
  out = FromD3DFormat(static_cast<int>(desc.format));
}

void* D3DTexture::LockLevel(const Rect* area, int* pitch, int flags) {
  // Cleared before anything can fail, so a null result comes with pitch 0.
  if (pitch) *pitch = 0;
  if (!texture_) return nullptr;
  // Only reading without writing counts as read-only; flags with both bits, or with neither, take
  // an ordinary writable lock.
  const bool readOnly = (flags & LockRead) && !(flags & LockWrite);
  Platform::D3DLockedRect locked;
  const Platform::D3DRect rect = area ? ToD3DRect(*area) : Platform::D3DRect{};
  if (Platform::Failed(
          texture_->LockRect(0, locked, area ? &rect : nullptr, readOnly ? Platform::D3DLOCK_READONLY : 0))) {
    return nullptr;
  }
  // The pitch is the byte step between rows of the level, not the width of the area. With an area,
  // the returned pointer is at its left-top pixel, so (10, 5, 20, 15) starts at x 10, y 5.
  if (pitch) *pitch = locked.pitch;
  return locked.bits;
}

int D3DTexture::DoUnlock() {
  if (!texture_) return 0;
  return Platform::Succeeded(texture_->UnlockRect(0)) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

// The call's result code is not passed on; callers test the returned pointer. The surface is held
// by shared ownership, so they keep it in a local while its raw pointer is in use.
std::shared_ptr<Platform::Direct3DSurface8> D3DTexture::GetLevelSurface() const {
  std::shared_ptr<Platform::Direct3DSurface8> level;
  if (texture_) texture_->GetSurfaceLevel(0, level);
  return level;
}

int D3DTexture::CopyToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DTexture*>(source);
  auto* to = dynamic_cast<D3DSurface*>(destination);
  // A null pointer or a surface of another type makes the cast null and ends here.
  if (!from || !to) return DisplayStatus::Failed;
  const auto level = from->GetLevelSurface();
  if (!level) return DisplayStatus::Failed;
  const Rect area = LogicalArea(*from, sourceArea);
  // The source area is always explicit, while a null destination area is passed through, as a
  // plain surface has no logical size apart from its real one.
  return D3DSurface::CopyPixels(level.get(), to->GetSurface(), &area, destinationArea);
}

int D3DTexture::CopyToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DTexture*>(source);
  auto* to = dynamic_cast<D3DTexture*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  const auto level = from->GetLevelSurface();
  const auto target = to->GetLevelSurface();
  if (!level || !target) return DisplayStatus::Failed;
  const Rect area = LogicalArea(*from, sourceArea);
  // The target's level may also be larger than its logical size, so its missing area is filled in
  // too; otherwise the copy could address the padding.
  const Rect targetArea = LogicalArea(*to, destinationArea);
  return D3DSurface::CopyPixels(level.get(), target.get(), &area, &targetArea);
}

int D3DTexture::BlitToSurface(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DTexture*>(source);
  auto* to = dynamic_cast<D3DSurface*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  const auto level = from->GetLevelSurface();
  if (!level) return DisplayStatus::Failed;
  const Rect area = LogicalArea(*from, sourceArea);
  // Transparent means no key. A key set on this texture with SetColorKey is not consulted here, so
  // transparency has to be in the pixels already.
  return D3DSurface::BlitPixels(level.get(), Color::Transparent(), to->GetSurface(), &area, destinationArea);
}

int D3DTexture::BlitToTexture(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                              const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DTexture*>(source);
  auto* to = dynamic_cast<D3DTexture*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  const auto level = from->GetLevelSurface();
  const auto target = to->GetLevelSurface();
  if (!level || !target) return DisplayStatus::Failed;
  const Rect area = LogicalArea(*from, sourceArea);
  const Rect targetArea = LogicalArea(*to, destinationArea);
  return D3DSurface::BlitPixels(level.get(), Color::Transparent(), target.get(), &area, &targetArea);
}

int D3DTexture::BlitToBackBuffer(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                 const Rect* destinationArea) {
  auto* from = dynamic_cast<D3DTexture*>(source);
  auto* to = dynamic_cast<D3DBackBuffer*>(destination);
  if (!from || !to) return DisplayStatus::Failed;
  const Rect area = LogicalArea(*from, sourceArea);
  // Takes the texture rather than its level surface because the back buffer draws it, which allows
  // scaling and alpha blending.
  return to->DrawTexture(from->GetTexture(), &area, destinationArea);
}

// The source type comes first in each pair and must match the casts in the function registered.
// The back buffer gets a blit function but no copy function.
void D3DTexture::RegisterBlitFunctions() {
  RegisterCopyFunction(kTypeName, D3DSurface::kTypeName, &CopyToSurface);
  RegisterCopyFunction(kTypeName, kTypeName, &CopyToTexture);
  RegisterBlitFunction(kTypeName, D3DSurface::kTypeName, &BlitToSurface);
  RegisterBlitFunction(kTypeName, kTypeName, &BlitToTexture);
  RegisterBlitFunction(kTypeName, D3DBackBuffer::kTypeName, &BlitToBackBuffer);
}

// Must name the same five pairs as RegisterBlitFunctions, or an entry would stay behind.
void D3DTexture::UnregisterBlitFunctions() {
  UnregisterCopyFunction(kTypeName, D3DSurface::kTypeName);
  UnregisterCopyFunction(kTypeName, kTypeName);
  UnregisterBlitFunction(kTypeName, D3DSurface::kTypeName);
  UnregisterBlitFunction(kTypeName, kTypeName);
  UnregisterBlitFunction(kTypeName, D3DBackBuffer::kTypeName);
}

}  // namespace Qel
