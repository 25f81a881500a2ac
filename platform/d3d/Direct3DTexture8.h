#pragma once
// A texture of the Direct3D-shaped layer with one level. Its pixels live in its
// level surface (managed: they outlive a device reset) and are uploaded to the
// driver whenever they changed since the last draw.

#include <cstdint>
#include <memory>

#include "platform/d3d/D3DLockedRect.h"
#include "platform/d3d/D3DRect.h"
#include "platform/d3d/D3DResult.h"
#include "platform/d3d/D3DSurfaceDesc.h"
#include "platform/d3d/Direct3DSurface8.h"

namespace Platform {

class Direct3DDevice8;

class Direct3DTexture8 {
 public:
  // Textures come from Direct3DDevice8::CreateTexture.
  static HRESULT Create(const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                        D3DFormat format, int pool, std::shared_ptr<Direct3DTexture8>& out);
  ~Direct3DTexture8();
  Direct3DTexture8(const Direct3DTexture8&) = delete;
  Direct3DTexture8& operator=(const Direct3DTexture8&) = delete;

  unsigned GetLevelCount() const { return 1; }
  HRESULT GetLevelDesc(unsigned level, D3DSurfaceDesc& desc) const;
  HRESULT GetSurfaceLevel(unsigned level, std::shared_ptr<Direct3DSurface8>& surface) const;
  HRESULT LockRect(unsigned level, D3DLockedRect& locked, const D3DRect* area, unsigned flags);
  HRESULT UnlockRect(unsigned level);
  HRESULT GetDevice(std::shared_ptr<Direct3DDevice8>& device) const;

  // For the layer: the driver's texture with the current pixels (uploaded when
  // they changed), and its storage size; 0 when the driver refuses.
  unsigned Prepare(int& storageWidth, int& storageHeight);
  // The driver's copy was lost (device reset); it is made again when drawn.
  void ForgetDriverTexture();
  // Deletes the driver's copy while the context lives.
  void DeleteDriverTexture();
  std::uint64_t GetMemoryBytes() const { return memoryBytes_; }

 private:
  Direct3DTexture8(const std::shared_ptr<Direct3DDevice8>& device, std::shared_ptr<Direct3DSurface8> level,
                   std::uint64_t memoryBytes);

  std::weak_ptr<Direct3DDevice8> device_;
  std::shared_ptr<Direct3DSurface8> level_;
  std::uint64_t memoryBytes_;
  unsigned driverTexture_ = 0;
  int storageWidth_ = 0;
  int storageHeight_ = 0;
  std::uint64_t uploadedVersion_ = 0;
};

}  // namespace Platform
