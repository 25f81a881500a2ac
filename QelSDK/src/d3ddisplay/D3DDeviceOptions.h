#pragma once
// The platform options of D3DDisplayDevice::Open, in their order: the layer's
// entry object, adapter, device type, focus window, behaviour flags, then the
// presentation values (back-buffer count, multisample type, swap effect,
// device window, automatic depth-stencil flag and format, flags, full-screen
// refresh rate, presentation interval). Window handles are pointer-sized.

#include <cstdint>
#include <memory>

#include "platform/d3d/Direct3D8.h"

namespace Qel {

struct D3DDeviceOptions {
  std::shared_ptr<Platform::Direct3D8> direct3D;
  unsigned adapter = 0;
  int deviceType = Platform::D3DDEVTYPE_HAL;
  std::intptr_t focusWindow = 0;
  std::uint32_t behaviorFlags = 0;
  unsigned backBufferCount = 0;
  int multiSampleType = 0;
  int swapEffect = 0;
  std::intptr_t deviceWindow = 0;
  bool enableAutoDepthStencil = false;
  int autoDepthStencilFormat = 0;
  std::uint32_t flags = 0;
  unsigned fullScreenRefreshRate = 0;
  std::uint32_t presentationInterval = 0;
};

}  // namespace Qel
