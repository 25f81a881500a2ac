/*
 * Builds the hardware display in a fixed order: entry object, texture format check, capability
 * check, window, device, image size limit, and last the format for diagnostics. Results go
 * straight into the caller's Display, and a failing step throws, so a half-filled Display lasts
 * only until Run's catch empties it. The window comes after the checks, so a device that fails
 * them never causes one to open.
 */
#include "QelSDK/src/d3ddisplay/D3DDisplayStart.h"

#include "QelSDK/src/d3ddisplay/D3DDeviceOptions.h"
#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/surface/MaxImageSize.h"
#include "platform/d3d/D3DDeviceCreationParameters.h"

namespace Qel {
namespace {

[[noreturn]] void Throw(const char* text) { throw D3DDisplayStart::Failure(text); }

void Start(const std::string& title, bool windowed, D3DDisplayStart::Display& display) {
  display.direct3D = Platform::Direct3D8::Create(Platform::D3D_SDK_VERSION);
  if (!display.direct3D) Throw("D3D8 unavailable.");

  // Full screen takes the fixed format. A windowed device shares the desktop, so the desktop's
  // format replaces it; a desktop of code 22, for example, opens as X8R8G8B8. If the mode cannot
  // be read, the fixed format stays.
  Platform::D3DFormat displayFormat = ToD3DFormat(D3DDisplayStart::kFullScreenFormat);
  if (windowed) {
    Platform::D3DDisplayMode mode;
    if (Platform::Succeeded(display.direct3D->GetAdapterDisplayMode(0, mode))) displayFormat = mode.format;
  }
  if (Platform::Failed(display.direct3D->CheckDeviceFormat(0, Platform::D3DDEVTYPE_HAL, displayFormat, 0,
                                                           Platform::D3DRTYPE_TEXTURE,
                                                           ToD3DFormat(D3DDisplayStart::kTextureFormat)))) {
    Throw("Device does not support texture format.");
  }
  Platform::D3DCaps caps;
  display.direct3D->GetDeviceCaps(0, Platform::D3DDEVTYPE_HAL, caps);
  D3DDisplayStart::CheckCaps(caps);

  display.window = Platform::D3DWindow::Create(title, D3DDisplayStart::kWidth, D3DDisplayStart::kHeight);
  if (!display.window) Throw("Could not create window.");

  D3DDeviceOptions options;
  options.direct3D = display.direct3D;
  options.adapter = 0;
  options.deviceType = Platform::D3DDEVTYPE_HAL;
  options.focusWindow = display.window->GetHandle();
  options.behaviorFlags = Platform::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  options.backBufferCount = 1;
  options.multiSampleType = 0;
  options.swapEffect = Platform::D3DSWAPEFFECT_DISCARD;
  options.deviceWindow = display.window->GetHandle();
  display.device = std::make_unique<D3DDisplayDevice>();
  if (display.device->Open(D3DDisplayStart::kWidth, D3DDisplayStart::kHeight,
                           FromD3DFormat(static_cast<int>(displayFormat)), !windowed, &options) != 0) {
    Throw("DX Error: Could not create device.");
  }
  // Set only once the device is open, so a start that fails there or earlier leaves the limit as
  // it was.
  SetMaxImageSize(D3DDisplayStart::kMaxImageSide, D3DDisplayStart::kMaxImageSide);

  // Read again after the open, because going full screen can change the display mode.
  Platform::D3DDisplayMode mode;
  display.direct3D->GetAdapterDisplayMode(0, mode);
  display.backBufferFormat = FromD3DFormat(static_cast<int>(mode.format));
  display.backBufferFormatName = std::string(D3DFormatName(static_cast<int>(mode.format)));
}

}  // namespace

// Two of the flags must be set and two must be clear. The order decides the text: a device limited
// to 512 x 512 textures fails on width (512 < 800), and its height is not looked at.
void D3DDisplayStart::CheckCaps(const Platform::D3DCaps& caps) {
  if (caps.deviceType != Platform::D3DDEVTYPE_HAL) Throw("DX Error: Not a hardware device");
  if (!(caps.caps2 & Platform::D3DCAPS2_FULLSCREENGAMMA)) Throw("DX Error: Full screen gamma not supported");
  if (caps.caps2 & Platform::D3DCAPS2_NO2DDURING3DSCENE) Throw("DX Error: No 2D during 3D scene");
  if (!(caps.textureCaps & Platform::D3DPTEXTURECAPS_ALPHA)) Throw("DX Error: Textures don't support alpha");
  if (caps.textureCaps & Platform::D3DPTEXTURECAPS_SQUAREONLY) Throw("DX Error: Textures must be square");
  if (caps.maxTextureWidth < static_cast<unsigned>(kWidth)) Throw("DX Error: Textures have maximum width");
  if (caps.maxTextureHeight < static_cast<unsigned>(kHeight)) Throw("DX Error: Textures have maximum height");
}

bool D3DDisplayStart::Run(const std::string& title, bool windowed, Display& display, std::string* failure) {
  try {
    Start(title, windowed, display);
    return true;
  } catch (const std::exception& error) {
    // The device was opened on the window's handle, so it goes before the window. The Display
    // belongs to the caller and lives on, so its own destruction order cannot be relied on here.
    display.device.reset();
    display.window.reset();
    display.direct3D.reset();
    DebugLog("%s\n", error.what());
    if (failure) *failure = error.what();
    return false;
  }
}

}  // namespace Qel
