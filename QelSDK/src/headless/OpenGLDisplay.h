#pragma once
// Tests of the hardware renderer open a real OpenGL window on the X display of
// the test run (a virtual one under tools/setup.sh test). Without a display, or
// where no OpenGL window can be made, they are skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "QelSDK/src/geometry/Rect.h"
#include "platform/d3d/D3DWindow.h"
#include "platform/d3d/Direct3D8.h"

namespace QelTest {

// True when an X display is named; the video system then uses its window
// driver at its next start. The process then ends without the sanitizer
// build's leak check (see ExitLeakCheck.h): the OpenGL driver keeps threads
// and allocations that it frees only when it is unloaded.
bool UseOpenGLVideo();

// A windowed hardware display device of a given size, with the surface pair
// functions of its classes registered while it is open.
class OpenGLDisplay {
 public:
  OpenGLDisplay() = default;
  ~OpenGLDisplay();
  OpenGLDisplay(const OpenGLDisplay&) = delete;
  OpenGLDisplay& operator=(const OpenGLDisplay&) = delete;

  // Empty on success, otherwise why the display could not be opened.
  std::string Open(int width, int height);
  void Close();

  Qel::D3DDisplayDevice& Device() { return *device_; }
  Platform::Direct3DDevice8& Layer() { return *device_->GetDevice(); }
  // The back buffer's pixels in the area as A8R8G8B8 values, read through a lock.
  std::vector<uint32_t> Read(const Qel::Rect& area);
  uint32_t Pixel(int x, int y);

 private:
  std::shared_ptr<Platform::Direct3D8> direct3D_;
  std::unique_ptr<Platform::D3DWindow> window_;
  std::unique_ptr<Qel::D3DDisplayDevice> device_;
  bool registered_ = false;
};

// A pixel of any 16- or 32-bit surface as A8R8G8B8, read through a lock.
uint32_t SurfacePixel(Qel::DrawingSurface& surface, int x, int y);

}  // namespace QelTest
