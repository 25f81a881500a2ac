/*
 * Stands for the one adapter: it reports the display mode, answers which formats and capabilities
 * there are, and passes checked device requests on to Direct3DDevice8::Create. Create takes hold
 * of the video system and the destructor lets go of it, so the hold lasts as long as the object.
 * Devices share the object and use SetFullScreenMode to change what GetAdapterDisplayMode reports.
 */
#include "platform/d3d/Direct3D8.h"

#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/Direct3DDevice8.h"
#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

// At 16 bits the red mask decides: 0xF800 is the top five bits of 5-6-5, 0x7C00 those of 1-5-5-5.
// A mode without a match gives D3DFMT_UNKNOWN, and CreateDevice then refuses a windowed device
// that names no format.
D3DFormat FormatOf(const VideoFormat& format) {
  if (format.bitsPerPixel == 32 && format.redMask == 0xFF0000 && format.blueMask == 0xFF) {
    return format.alphaMask ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  }
  if (format.bitsPerPixel == 24 && format.redMask == 0xFF0000 && format.blueMask == 0xFF) return D3DFMT_R8G8B8;
  if (format.bitsPerPixel == 16 && format.redMask == 0xF800) return D3DFMT_R5G6B5;
  if (format.bitsPerPixel == 16 && format.redMask == 0x7C00) return D3DFMT_X1R5G5B5;
  if (format.bitsPerPixel == 15) return D3DFMT_X1R5G5B5;
  return D3DFMT_UNKNOWN;
}

bool IsDisplayFormat(D3DFormat format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_R8G8B8 ||
         format == D3DFMT_A8R8G8B8;
}

}  // namespace

std::shared_ptr<Direct3D8> Direct3D8::Create(unsigned sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  // Acquired before the object is made, because the destructor releases it without a test.
  if (!VideoSystem::AcquireForOpenGL()) return nullptr;
  std::shared_ptr<Direct3D8> direct3D(new Direct3D8());
  int width = 0, height = 0;
  VideoFormat format;
  VideoSystem::DesktopMode(width, height, format);
  direct3D->desktop_.width = static_cast<unsigned>(width);
  direct3D->desktop_.height = static_cast<unsigned>(height);
  direct3D->desktop_.format = FormatOf(format);
  return direct3D;
}

Direct3D8::~Direct3D8() { VideoSystem::Release(); }

HRESULT Direct3D8::GetAdapterDisplayMode(unsigned adapter, D3DDisplayMode& mode) const {
  if (adapter != 0) return D3DERR_INVALIDCALL;
  mode = hasFullScreen_ ? fullScreen_ : desktop_;
  return D3D_OK;
}

HRESULT Direct3D8::CheckDeviceFormat(unsigned adapter, int deviceType, D3DFormat adapterFormat, std::uint32_t,
                                     int resourceType, D3DFormat checkFormat) const {
  if (adapter != 0 || deviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  if (!IsDisplayFormat(adapterFormat)) return D3DERR_NOTAVAILABLE;
  if (resourceType != D3DRTYPE_SURFACE && resourceType != D3DRTYPE_TEXTURE) return D3DERR_NOTAVAILABLE;
  return D3DPixelCodec::IsSupported(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D8::GetDeviceCaps(unsigned adapter, int deviceType, D3DCaps& caps) const {
  // Cleared first, so a refused call leaves default capabilities and not old ones.
  caps = D3DCaps();
  if (adapter != 0 || deviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  caps.deviceType = D3DDEVTYPE_HAL;
  caps.adapterOrdinal = 0;
  caps.caps2 = D3DCAPS2_FULLSCREENGAMMA;
  // Texture sides are rounded up to powers of two, as older drivers need.
  caps.textureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_ALPHA;
  caps.cursorCaps = D3DCURSORCAPS_COLOR;
  caps.maxTextureWidth = kMaxTextureSide;
  caps.maxTextureHeight = kMaxTextureSide;
  return D3D_OK;
}

HRESULT Direct3D8::CreateDevice(unsigned adapter, int deviceType, std::intptr_t focusWindow,
                                std::uint32_t behaviorFlags, D3DPresentParameters& parameters,
                                std::shared_ptr<Direct3DDevice8>& device) {
  device.reset();
  if (adapter != 0) return D3DERR_INVALIDCALL;
  if (deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  // The chosen format is written back to the caller's parameters. A full-screen request has to
  // name its own, since D3DFMT_UNKNOWN fails the next check.
  if (parameters.windowed && parameters.backBufferFormat == D3DFMT_UNKNOWN) {
    parameters.backBufferFormat = desktop_.format;
  }
  if (!IsDisplayFormat(parameters.backBufferFormat)) return D3DERR_INVALIDCALL;
  // The device receives shared ownership of this object, which works because Create hands it out
  // in a shared_ptr.
  return Direct3DDevice8::Create(shared_from_this(), focusWindow, behaviorFlags, parameters, device);
}

// The mode is copied, so the pointer need not outlive the call; null brings the desktop's mode
// back.
void Direct3D8::SetFullScreenMode(const D3DDisplayMode* mode) {
  hasFullScreen_ = mode != nullptr;
  if (mode) fullScreen_ = *mode;
}

}  // namespace Platform
