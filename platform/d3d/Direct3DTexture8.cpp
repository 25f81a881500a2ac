/*
 * Keeps a texture's pixels in a level surface and mirrors them into a driver texture when it is
 * needed for drawing. Create makes the surface, reserves texture memory with the device and
 * registers the texture, and the destructor gives both back. Callers change pixels through the
 * lock methods or the shared surface, and Prepare compares content versions to decide whether to
 * upload again. After a device reset ForgetDriverTexture drops the lost name, and the next Prepare
 * rebuilds the copy from the surface.
 */
#include "platform/d3d/Direct3DTexture8.h"

#include <new>
#include <vector>

#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/Direct3DDevice8.h"

namespace Platform {

// The device is held weakly, so a texture does not keep it alive; code that needs the device must
// lock the pointer and cope with null.
Direct3DTexture8::Direct3DTexture8(const std::shared_ptr<Direct3DDevice8>& device,
                                   std::shared_ptr<Direct3DSurface8> level, std::uint64_t memoryBytes)
    : device_(device), level_(std::move(level)), memoryBytes_(memoryBytes) {}

HRESULT Direct3DTexture8::Create(const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                                 D3DFormat format, int pool, std::shared_ptr<Direct3DTexture8>& out) {
  out.reset();
  if (!device) return D3DERR_INVALIDCALL;
  std::shared_ptr<Direct3DSurface8> level;
  if (const HRESULT result =
          Direct3DSurface8::Create(Direct3DSurface8::Kind::TextureLevel, device, width, height, format, pool, level);
      Failed(result)) {
    return result;
  }
  // The driver keeps every texture as 32-bit pixels.
  const std::uint64_t bytes = std::uint64_t{width} * height * 4;
  // The size was multiplied in 64 bits, so large sides do not wrap: 256 x 256 takes 262144 bytes
  // whatever format was asked for.
  if (!device->ReserveTextureMemory(bytes)) return D3DERR_OUTOFVIDEOMEMORY;
  try {
    out.reset(new Direct3DTexture8(device, std::move(level), bytes));
  } catch (const std::bad_alloc&) {
    device->ReleaseTextureMemory(bytes);
    return E_OUTOFMEMORY;
  }
  // The device gets a raw pointer, which is why the destructor has to unregister it.
  device->RegisterTexture(out.get());
  return D3D_OK;
}

Direct3DTexture8::~Direct3DTexture8() {
  if (auto device = device_.lock()) {
    DeleteDriverTexture();
    device->UnregisterTexture(this);
    device->ReleaseTextureMemory(memoryBytes_);
  }
}

HRESULT Direct3DTexture8::GetLevelDesc(unsigned level, D3DSurfaceDesc& desc) const {
  if (level != 0) return D3DERR_INVALIDCALL;
  return level_->GetDesc(desc);
}

HRESULT Direct3DTexture8::GetSurfaceLevel(unsigned level, std::shared_ptr<Direct3DSurface8>& surface) const {
  surface.reset();
  if (level != 0) return D3DERR_INVALIDCALL;
  surface = level_;
  return D3D_OK;
}

HRESULT Direct3DTexture8::LockRect(unsigned level, D3DLockedRect& locked, const D3DRect* area, unsigned flags) {
  if (level != 0) return D3DERR_INVALIDCALL;
  return level_->LockRect(locked, area, flags);
}

HRESULT Direct3DTexture8::UnlockRect(unsigned level) {
  if (level != 0) return D3DERR_INVALIDCALL;
  return level_->UnlockRect();
}

HRESULT Direct3DTexture8::GetDevice(std::shared_ptr<Direct3DDevice8>& device) const {
  device = device_.lock();
  return device ? D3D_OK : D3DERR_INVALIDCALL;
}

// The output sizes stay 0 on each path that returns 0, so a caller never sees a size without a
// texture.
unsigned Direct3DTexture8::Prepare(int& storageWidth, int& storageHeight) {
  storageWidth = 0;
  storageHeight = 0;
  auto device = device_.lock();
  if (!device) return 0;
  OpenGLRenderer& renderer = device->GetRenderer();
  const int w = static_cast<int>(level_->GetWidth());
  const int h = static_cast<int>(level_->GetHeight());
  if (driverTexture_ == 0) {
    driverTexture_ = renderer.CreateTexture(w, h, storageWidth_, storageHeight_);
    if (driverTexture_ == 0) return 0;
    uploadedVersion_ = 0;
  }
  if (uploadedVersion_ != level_->GetContentVersion()) {
    std::vector<std::uint32_t> argb;
    if (Failed(level_->ReadArgb(D3DRect{0, 0, w, h}, argb))) return 0;
    if (!renderer.UploadTexture(driverTexture_, 0, 0, w, h, argb.data())) return 0;
    // Recorded after a successful upload, so a failed one is tried again on the next call.
    uploadedVersion_ = level_->GetContentVersion();
  }
  storageWidth = storageWidth_;
  storageHeight = storageHeight_;
  return driverTexture_;
}

void Direct3DTexture8::ForgetDriverTexture() {
  driverTexture_ = 0;
  storageWidth_ = 0;
  storageHeight_ = 0;
  uploadedVersion_ = 0;
}

// The name is forgotten even when the device is already gone and nothing can be deleted.
void Direct3DTexture8::DeleteDriverTexture() {
  if (driverTexture_ == 0) return;
  if (auto device = device_.lock()) device->GetRenderer().DeleteTexture(driverTexture_);
  ForgetDriverTexture();
}

}  // namespace Platform
