#pragma once
// The entry object of the Direct3D-shaped layer: one adapter (the desktop), its
// display mode, the formats and capabilities it offers, and device creation.
// It exists only where the host's video system can draw with OpenGL.

#include <cstdint>
#include <memory>

#include "platform/d3d/D3DCaps.h"
#include "platform/d3d/D3DDisplayMode.h"
#include "platform/d3d/D3DFormat.h"
#include "platform/d3d/D3DPresentParameters.h"
#include "platform/d3d/D3DResult.h"

namespace Platform {

class Direct3DDevice8;

// The version that Direct3D8::Create expects.
inline constexpr unsigned D3D_SDK_VERSION = 220;
// Resource types of CheckDeviceFormat.
inline constexpr int D3DRTYPE_SURFACE = 1;
inline constexpr int D3DRTYPE_TEXTURE = 3;

class Direct3D8 : public std::enable_shared_from_this<Direct3D8> {
 public:
  // The largest texture side that every device of this layer offers (a device
  // whose driver cannot give it is not made).
  static constexpr unsigned kMaxTextureSide = 2048;

  // Null for another version or when the host cannot draw with OpenGL.
  static std::shared_ptr<Direct3D8> Create(unsigned sdkVersion);
  ~Direct3D8();
  Direct3D8(const Direct3D8&) = delete;
  Direct3D8& operator=(const Direct3D8&) = delete;

  unsigned GetAdapterCount() const { return 1; }
  // The desktop's mode, or the mode of a full-screen device while one exists.
  HRESULT GetAdapterDisplayMode(unsigned adapter, D3DDisplayMode& mode) const;
  // D3D_OK when a resource of that type and format can be made on a display
  // of adapterFormat; D3DERR_NOTAVAILABLE otherwise.
  HRESULT CheckDeviceFormat(unsigned adapter, int deviceType, D3DFormat adapterFormat, std::uint32_t usage,
                            int resourceType, D3DFormat checkFormat) const;
  HRESULT GetDeviceCaps(unsigned adapter, int deviceType, D3DCaps& caps) const;
  // Opens the window's OpenGL mode. D3DERR_NOTAVAILABLE when the mode or the
  // driver cannot serve; D3DERR_INVALIDCALL for bad arguments.
  HRESULT CreateDevice(unsigned adapter, int deviceType, std::intptr_t focusWindow, std::uint32_t behaviorFlags,
                       D3DPresentParameters& parameters, std::shared_ptr<Direct3DDevice8>& device);

  // Kept by full-screen devices while they exist.
  void SetFullScreenMode(const D3DDisplayMode* mode);

 private:
  Direct3D8() = default;

  D3DDisplayMode desktop_;
  D3DDisplayMode fullScreen_;
  bool hasFullScreen_ = false;
};

}  // namespace Platform
