#pragma once
// A surface of the Direct3D-shaped layer: an image surface in system memory,
// the level of a managed texture (its pixels kept here and uploaded to the
// driver when drawn), or the device's back buffer (whose locks read the
// window's pixels and write them back on unlock).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d/D3DFormat.h"
#include "platform/d3d/D3DLockedRect.h"
#include "platform/d3d/D3DRect.h"
#include "platform/d3d/D3DResult.h"
#include "platform/d3d/D3DSurfaceDesc.h"

namespace Platform {

class Direct3DDevice8;

class Direct3DSurface8 {
 public:
  enum class Kind { Image, TextureLevel, BackBuffer };

  // Surfaces come from the device (image surfaces, the back buffer) and from
  // textures (their levels); E_OUTOFMEMORY when the pixels cannot be held.
  static HRESULT Create(Kind kind, const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                        D3DFormat format, int pool, std::shared_ptr<Direct3DSurface8>& out);
  ~Direct3DSurface8();
  Direct3DSurface8(const Direct3DSurface8&) = delete;
  Direct3DSurface8& operator=(const Direct3DSurface8&) = delete;

  HRESULT GetDesc(D3DSurfaceDesc& desc) const;
  // D3DERR_INVALIDCALL once the device is gone (or, for a back buffer, reset).
  HRESULT GetDevice(std::shared_ptr<Direct3DDevice8>& device) const;
  // The area (null = all; it must lie inside) with D3DLOCK_READONLY or 0.
  HRESULT LockRect(D3DLockedRect& locked, const D3DRect* area, unsigned flags);
  HRESULT UnlockRect();

  // For the layer's own use.
  Kind GetKind() const { return kind_; }
  unsigned GetWidth() const { return width_; }
  unsigned GetHeight() const { return height_; }
  D3DFormat GetFormat() const { return format_; }
  bool IsLocked() const { return locked_; }
  // Rises with every change of the pixels.
  std::uint64_t GetContentVersion() const { return version_; }
  // The area's pixels as top-down rows of A8R8G8B8 (area inside the surface).
  HRESULT ReadArgb(const D3DRect& area, std::vector<std::uint32_t>& argb) const;
  // Replaces the area's pixels with rows of `stride` A8R8G8B8 values.
  HRESULT WriteArgb(const D3DRect& area, const std::uint32_t* argb, int stride);
  // The area's rows in the surface's own format, and back (memory surfaces only).
  HRESULT ReadRaw(const D3DRect& area, std::vector<std::uint8_t>& bytes, int& pitch) const;
  HRESULT WriteRaw(const D3DRect& area, const std::uint8_t* bytes, int pitch);
  // The back buffer of a device that was reset or destroyed answers no more.
  void Detach() { device_.reset(); }
  bool Contains(const D3DRect& area) const;

 private:
  Direct3DSurface8(Kind kind, const std::shared_ptr<Direct3DDevice8>& device, unsigned width, unsigned height,
                   D3DFormat format, int pool);

  Kind kind_;
  std::weak_ptr<Direct3DDevice8> device_;
  unsigned width_;
  unsigned height_;
  D3DFormat format_;
  int pool_;
  int bytesPerPixel_;
  int pitch_ = 0;
  std::vector<std::uint8_t> pixels_;  // memory surfaces: all pixels; back buffer: the locked area
  bool locked_ = false;
  bool lockReadOnly_ = false;
  D3DRect lockArea_;
  std::uint64_t version_ = 1;
};

}  // namespace Platform
