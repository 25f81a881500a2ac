/*
 * Brings up a hardware display for a test in dependent steps: driver choice, Direct3D object,
 * window, device, then the blit functions. Close takes the same chain down from the other end and
 * also serves failed opens and the destructor. The pixel readers lock a surface, copy out raw
 * pixels and convert them to one common format, so tests can compare values whatever the surface
 * holds.
 */
#include "QelSDK/src/headless/OpenGLDisplay.h"

#include <cstdlib>
#include <cstring>

#include "QelSDK/src/d3ddisplay/D3DDeviceOptions.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/d3ddisplay/D3DTexture.h"
#include "QelSDK/src/headless/ExitLeakCheck.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "platform/video/VideoSystem.h"

namespace QelTest {

bool UseOpenGLVideo() {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as none; both the driver and the leak check are then left as they
  // were.
  if (!display || !*display) return false;
  SkipLeakCheckAtExit();
  Platform::VideoSystem::UseDriver("x11");
  return true;
}

OpenGLDisplay::~OpenGLDisplay() { Close(); }

std::string OpenGLDisplay::Open(int width, int height) {
  // Must come before Create, because the driver choice takes effect when the video system starts.
  if (!UseOpenGLVideo()) return "no X display";
  direct3D_ = Platform::Direct3D8::Create(Platform::D3D_SDK_VERSION);
  if (!direct3D_) return "no OpenGL video system";
  window_ = Platform::D3DWindow::Create("test", width, height);
  if (!window_) {
    Close();
    return "no window";
  }
  Qel::D3DDeviceOptions options;
  options.direct3D = direct3D_;
  options.focusWindow = window_->GetHandle();
  options.deviceWindow = window_->GetHandle();
  options.backBufferCount = 1;
  options.swapEffect = Platform::D3DSWAPEFFECT_DISCARD;
  device_ = std::make_unique<Qel::D3DDisplayDevice>();
  const int status = device_->Open(width, height, Qel::PixelFormat::X8R8G8B8, false, &options);
  if (status != 0) {
    Close();
    return "no OpenGL device (status " + std::to_string(status) + ")";
  }
  Qel::D3DSurface::RegisterBlitFunctions();
  Qel::D3DTexture::RegisterBlitFunctions();
  registered_ = true;
  return "";
}

void OpenGLDisplay::Close() {
  // The flag pairs each unregistering with a registering, so closing twice or after a
  // half-finished Open does not unregister anything extra.
  if (registered_) {
    Qel::D3DSurface::UnregisterBlitFunctions();
    Qel::D3DTexture::UnregisterBlitFunctions();
    registered_ = false;
  }
  // The device was given the window's handle and the Direct3D object, so it goes first.
  device_.reset();
  window_.reset();
  direct3D_.reset();
}

uint32_t SurfacePixel(Qel::DrawingSurface& surface, int x, int y) {
  const Qel::Rect area(x, y, x + 1, y + 1);
  int pitch = 0;
  void* pixels = surface.Lock(&area, &pitch, Qel::DrawingSurface::LockRead);
  // Stands for a failed lock; a real pixel of this value looks the same to the caller.
  if (!pixels) return 0xDEADBEEFu;
  const Qel::PixelFormat format = surface.GetPixelFormat();
  // Starts at 0 because a 16-bit pixel fills only two of the four bytes.
  uint32_t value = 0;
  std::memcpy(&value, pixels, static_cast<size_t>(format.GetBytesPerPixel()));
  surface.Unlock();
  Qel::Color color;
  color.SetPixel(format, value);
  return color.ConvertTo(Qel::PixelFormat::A8R8G8B8).GetPixel();
}

// Call only after Open has succeeded. Pixels come row by row: in an area 10 wide, the one at (3,
// 2) from its corner has index 23. A failed lock gives an empty vector.
std::vector<uint32_t> OpenGLDisplay::Read(const Qel::Rect& area) {
  std::vector<uint32_t> argb;
  Qel::DrawingSurface* back = device_->GetBackBuffer();
  int pitch = 0;
  auto* pixels = static_cast<uint8_t*>(back->Lock(&area, &pitch, Qel::DrawingSurface::LockRead));
  if (!pixels) return argb;
  const Qel::PixelFormat format = back->GetPixelFormat();
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) {
      uint32_t value = 0;
      // The pointer starts at the area's corner, so x and y count from there; rows are pitch bytes
      // apart, whatever the area's width.
      std::memcpy(&value, pixels + y * pitch + x * format.GetBytesPerPixel(),
                  static_cast<size_t>(format.GetBytesPerPixel()));
      Qel::Color color;
      color.SetPixel(format, value);
      argb.push_back(color.ConvertTo(Qel::PixelFormat::A8R8G8B8).GetPixel());
    }
  }
  back->Unlock();
  return argb;
}

uint32_t OpenGLDisplay::Pixel(int x, int y) {
  const auto pixels = Read(Qel::Rect(x, y, x + 1, y + 1));
  return pixels.empty() ? 0xDEADBEEFu : pixels[0];
}

}  // namespace QelTest
