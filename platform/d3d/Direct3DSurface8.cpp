/*
 * Keeps a surface's pixels and converts them between its own format and A8R8G8B8. Image surfaces
 * and texture levels hold all their pixels in memory, so locks point straight into them and each
 * completed change raises a version number. A back buffer holds no lasting pixels: its reads and
 * writes go through the device, and a lock works on a temporary copy of the locked area that
 * unlocking sends back. The device is held weakly, so a surface does not keep it alive.
 */
#include "platform/d3d/Direct3DSurface8.h"

#include <cstring>
#include <new>

#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/Direct3DDevice8.h"

namespace Platform {

// Fills in the description only. Create allocates the pixels afterwards, so a back buffer starts
// with a pitch of 0 and an empty pixel vector.
Direct3DSurface8::Direct3DSurface8(Kind kind, const std::shared_ptr<Direct3DDevice8>& device, unsigned width,
                                   unsigned height, D3DFormat format, int pool)
    : kind_(kind),
      device_(device),
      width_(width),
      height_(height),
      format_(format),
      pool_(pool),
      bytesPerPixel_(D3DPixelCodec::BytesPerPixel(format)) {}

Direct3DSurface8::~Direct3DSurface8() = default;

HRESULT Direct3DSurface8::Create(Kind kind, const std::shared_ptr<Direct3DDevice8>& device, unsigned width,
                                 unsigned height, D3DFormat format, int pool, std::shared_ptr<Direct3DSurface8>& out) {
  // Cleared first, so the caller holds no surface after any failure below.
  out.reset();
  if (!device || width == 0 || height == 0 || !D3DPixelCodec::IsSupported(format)) return D3DERR_INVALIDCALL;
  // The bound keeps the pitch within an int: at 4 bytes a pixel, a width of 32768 gives 131072.
  // The total size is computed in size_t for the same reason.
  if (width > 32768 || height > 32768) return D3DERR_INVALIDCALL;
  try {
    // The constructor is private, which rules out std::make_shared. If the allocation below
    // throws, the shared pointer frees the half-made surface.
    std::shared_ptr<Direct3DSurface8> surface(new Direct3DSurface8(kind, device, width, height, format, pool));
    if (kind != Kind::BackBuffer) {
      // Rows are packed without padding, so a width of 3 at 2 bytes a pixel gives a pitch of 6.
      // Code that walks the rows must use the pitch and not assume aligned rows.
      surface->pitch_ = static_cast<int>(width) * surface->bytesPerPixel_;
      surface->pixels_.assign(static_cast<size_t>(surface->pitch_) * height, 0);
    }
    out = std::move(surface);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return D3D_OK;
}

HRESULT Direct3DSurface8::GetDesc(D3DSurfaceDesc& desc) const {
  desc.format = format_;
  desc.pool = pool_;
  desc.width = width_;
  desc.height = height_;
  return D3D_OK;
}

// Hands out a strong reference, or null with D3DERR_INVALIDCALL when the weak one has expired or
// Detach has cleared it.
HRESULT Direct3DSurface8::GetDevice(std::shared_ptr<Direct3DDevice8>& device) const {
  device = device_.lock();
  return device ? D3D_OK : D3DERR_INVALIDCALL;
}

// Right and bottom are exclusive: on a surface 640 wide, right may be 640 but left at most 639.
// Empty and inverted areas are refused. The signed tests come first, so right and bottom are known
// to be positive when they are cast to unsigned.
bool Direct3DSurface8::Contains(const D3DRect& area) const {
  return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
         static_cast<unsigned>(area.right) <= width_ && static_cast<unsigned>(area.bottom) <= height_;
}

// One lock at a time: a second is refused until UnlockRect, and the caller's result is blanked
// even then.
HRESULT Direct3DSurface8::LockRect(D3DLockedRect& locked, const D3DRect* area, unsigned flags) {
  locked = D3DLockedRect();
  if (locked_) return D3DERR_INVALIDCALL;
  const D3DRect whole{0, 0, static_cast<std::int32_t>(width_), static_cast<std::int32_t>(height_)};
  const D3DRect region = area ? *area : whole;
  if (!Contains(region)) return D3DERR_INVALIDCALL;
  if (kind_ == Kind::BackBuffer) {
    std::vector<std::uint32_t> argb;
    if (const HRESULT result = ReadArgb(region, argb); Failed(result)) return result;
    try {
      // For a back buffer the pitch and pixels describe just the locked area. Locking
      // (10,20)-(14,22) at 4 bytes a pixel gives a pitch of 16 and 32 bytes, and the returned
      // pointer is the start of that copy.
      pitch_ = region.Width() * bytesPerPixel_;
      pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(region.Height()), 0);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    for (int y = 0; y < region.Height(); ++y) {
      D3DPixelCodec::FromArgb(format_, argb.data() + static_cast<size_t>(y) * static_cast<size_t>(region.Width()),
                              region.Width(), pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch_));
    }
    locked.bits = pixels_.data();
  } else {
    // The pointer goes to the area's first pixel while the pitch stays that of the whole surface.
    // With a pitch of 400 and 4 bytes a pixel, left 10 and top 20 start at byte 8040.
    locked.bits = pixels_.data() + static_cast<size_t>(region.top) * static_cast<size_t>(pitch_) +
                  static_cast<size_t>(region.left) * static_cast<size_t>(bytesPerPixel_);
  }
  locked.pitch = pitch_;
  locked_ = true;
  lockReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
  // UnlockRect needs the area to know where a back buffer's copy belongs.
  lockArea_ = region;
  return D3D_OK;
}

HRESULT Direct3DSurface8::UnlockRect() {
  if (!locked_) return D3DERR_INVALIDCALL;
  // The lock ends before anything is written back, so the surface is unlocked even when the write
  // then fails.
  locked_ = false;
  if (lockReadOnly_) return D3D_OK;
  if (kind_ != Kind::BackBuffer) {
    // The caller wrote directly into the pixels, so any lock that was not read-only counts as a
    // change. A back buffer's version is never raised.
    ++version_;
    return D3D_OK;
  }
  const int w = lockArea_.Width();
  const int h = lockArea_.Height();
  std::vector<std::uint32_t> argb;
  try {
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (int y = 0; y < h; ++y) {
    D3DPixelCodec::ToArgb(format_, pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch_), w,
                          argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
  }
  return WriteArgb(lockArea_, argb.data(), w);
}

HRESULT Direct3DSurface8::ReadArgb(const D3DRect& area, std::vector<std::uint32_t>& argb) const {
  if (!Contains(area)) return D3DERR_INVALIDCALL;
  const int w = area.Width();
  const int h = area.Height();
  try {
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Needs a living device, whose result is passed on as it is. The memory path below needs none.
  if (kind_ == Kind::BackBuffer) {
    auto device = device_.lock();
    if (!device) return D3DERR_INVALIDCALL;
    return device->ReadBackBuffer(area, argb.data());
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels_.data() + static_cast<size_t>(area.top + y) * static_cast<size_t>(pitch_) +
                              static_cast<size_t>(area.left) * static_cast<size_t>(bytesPerPixel_);
    D3DPixelCodec::ToArgb(format_, row, w, argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
  }
  return D3D_OK;
}

// The stride counts pixels, not bytes, and may exceed the area's width, so a part of a larger
// image can be written without copying it first.
HRESULT Direct3DSurface8::WriteArgb(const D3DRect& area, const std::uint32_t* argb, int stride) {
  if (!argb || !Contains(area) || stride < area.Width()) return D3DERR_INVALIDCALL;
  const int w = area.Width();
  const int h = area.Height();
  if (kind_ == Kind::BackBuffer) {
    auto device = device_.lock();
    if (!device) return D3DERR_INVALIDCALL;
    if (stride == w) return device->WriteBackBuffer(area, argb);
    // WriteBackBuffer takes no stride, so wider rows are packed first. With a width of 4 and a
    // stride of 10, rows starting at 0, 10 and 20 move to 0, 4 and 8.
    std::vector<std::uint32_t> packed;
    try {
      packed.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    for (int y = 0; y < h; ++y) {
      std::memcpy(packed.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                  argb + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(w) * 4);
    }
    return device->WriteBackBuffer(area, packed.data());
  }
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = pixels_.data() + static_cast<size_t>(area.top + y) * static_cast<size_t>(pitch_) +
                        static_cast<size_t>(area.left) * static_cast<size_t>(bytesPerPixel_);
    D3DPixelCodec::FromArgb(format_, argb + static_cast<size_t>(y) * static_cast<size_t>(stride), w, row);
  }
  ++version_;
  return D3D_OK;
}

HRESULT Direct3DSurface8::ReadRaw(const D3DRect& area, std::vector<std::uint8_t>& bytes, int& pitch) const {
  pitch = 0;
  if (!Contains(area)) return D3DERR_INVALIDCALL;
  if (kind_ == Kind::BackBuffer) {
    std::vector<std::uint32_t> argb;
    if (const HRESULT result = ReadArgb(area, argb); Failed(result)) return result;
    // The returned pitch is that of the packed copy, not the surface's own.
    pitch = area.Width() * bytesPerPixel_;
    try {
      bytes.resize(static_cast<size_t>(pitch) * static_cast<size_t>(area.Height()));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    for (int y = 0; y < area.Height(); ++y) {
      D3DPixelCodec::FromArgb(format_, argb.data() + static_cast<size_t>(y) * static_cast<size_t>(area.Width()),
                              area.Width(), bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch));
    }
    return D3D_OK;
  }
  pitch = area.Width() * bytesPerPixel_;
  try {
    bytes.resize(static_cast<size_t>(pitch) * static_cast<size_t>(area.Height()));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (int y = 0; y < area.Height(); ++y) {
    std::memcpy(bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                pixels_.data() + static_cast<size_t>(area.top + y) * static_cast<size_t>(pitch_) +
                    static_cast<size_t>(area.left) * static_cast<size_t>(bytesPerPixel_),
                static_cast<size_t>(pitch));
  }
  return D3D_OK;
}

// Here the pitch is in bytes and must cover at least one row of the area. The bytes must already
// be in the surface's format, since memory surfaces take them unconverted.
HRESULT Direct3DSurface8::WriteRaw(const D3DRect& area, const std::uint8_t* bytes, int pitch) {
  if (!bytes || !Contains(area) || pitch < area.Width() * bytesPerPixel_) return D3DERR_INVALIDCALL;
  if (kind_ == Kind::BackBuffer) {
    std::vector<std::uint32_t> argb;
    try {
      argb.resize(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    for (int y = 0; y < area.Height(); ++y) {
      D3DPixelCodec::ToArgb(format_, bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch), area.Width(),
                            argb.data() + static_cast<size_t>(y) * static_cast<size_t>(area.Width()));
    }
    // The converted rows are packed, so WriteArgb can pass them to the device without another
    // copy.
    return WriteArgb(area, argb.data(), area.Width());
  }
  const size_t rowBytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(bytesPerPixel_);
  for (int y = 0; y < area.Height(); ++y) {
    std::memcpy(pixels_.data() + static_cast<size_t>(area.top + y) * static_cast<size_t>(pitch_) +
                    static_cast<size_t>(area.left) * static_cast<size_t>(bytesPerPixel_),
                bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch), rowBytes);
  }
  ++version_;
  return D3D_OK;
}

}  // namespace Platform
