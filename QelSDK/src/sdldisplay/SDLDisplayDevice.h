#pragma once
// The software renderer: the display device over the host's SDL 1.2 video.
//
// Open's options point to one int, the mode (a null pointer means 0):
//   0  hardware double-buffered video, no alpha blending
//   1  software video, no alpha blending
//   2  software video keeping per-pixel alpha (capability CapAlpha)
// Sprites are drawn with colour-keyed (mode 2: also alpha-blended) blits; there
// is no scaling and no hardware cursor.
//
// 24-bit requests are served in 32-bit cells (the engine's 24-bit convention),
// so no surface of this device has 3-byte pixels.
//
// Unless the host's screen flips hardware pages, the game draws into a back
// buffer of the screen's layout, and Present copies and shows only the tiles
// in which the new frame differs from the one shown (see ChangedAreas): a
// frame like the one before shows nothing. The screen's pixels are always the
// last presented frame; while the screen is stale (MarkScreenStale), the next
// Present shows the whole frame. Since the back buffer holds the frame shown
// too, a frame that changes only a part of it (LimitFrame) is drawn there
// alone.

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/DisplayDevice.h"

namespace Qel {

class SDLDisplayDevice : public DisplayDevice {
 public:
  static constexpr int ModeHardware = 0;
  static constexpr int ModeSoftware = 1;
  static constexpr int ModeSoftwareAlpha = 2;

  SDLDisplayDevice() = default;
  ~SDLDisplayDevice() override;

  int GetWidth() const override;
  int GetHeight() const override;
  int GetCapabilities() const override;
  DrawingSurface* GetBackBuffer() override { return back_.get(); }
  int Present() override;
  // Image files are not read by this device: null, the engine's last error untouched.
  std::unique_ptr<DrawingSurface> CreateSurfaceFromFile(const std::string& path, int kind,
                                                        const Color& colorKey) override;
  std::unique_ptr<DrawingSurface> CreateSurfaceFromFileInMemory(const void* bytes, size_t size, int kind,
                                                                const Color& colorKey) override;
  int SetCursorImage(DrawingSurface* image, const Point& hotSpot) override;
  int ShowCursor() override;
  int HideCursor() override;

  // With a back buffer of its own, which holds the frame shown, blits and
  // fills onto it change only the area until the frame is presented.
  void LimitFrame(const Rect* area) override;

  bool IsOpen() const { return back_ != nullptr; }
  // The screen the back buffer is presented to; null while closed or when the
  // back buffer is the screen itself (a screen that flips pages).
  DrawingSurface* GetFrontBuffer() { return front_.get(); }
  // Areas the last Present showed (the whole screen for a full present).
  const std::vector<Rect>& GetPresentedAreas() const { return presented_; }
  // Every Present shows the whole frame (a comparison for tests and benchmarks).
  void SetPresentWholeFrames(bool whole) { presentWholeFrames_ = whole; }

 protected:
  int DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) override;
  void DoGetPixelFormat(PixelFormat& out) const override;
  int DoClear(const Rect* area, const Color& color) override;
  int DoBeginScene() override { return 0; }
  int DoEndScene() override { return 0; }
  int DoSetGamma(float red, float green, float blue) override;
  std::unique_ptr<DrawingSurface> DoCreateSurface(int width, int height, const PixelFormat& format, int kind) override;
  std::unique_ptr<DrawingSurface> DoCreateSurfaceFromPixels(const void* pixels, int width, int height, int pitch,
                                                            const PixelFormat& format, int kind,
                                                            const Color& colorKey) override;
  void DoGetCursorPosition(Point& out) const override;

 private:
  void SetSurfaceAlpha(Platform::VideoSurface& surface, const PixelFormat& format) const;

  int PresentChanges();

  // Where the game draws: the screen itself, or an off-screen copy of its layout.
  std::unique_ptr<SDLSurface> back_;
  // The host's screen when it is not the back buffer.
  std::unique_ptr<SDLSurface> front_;
  std::vector<Rect> presented_;
  std::vector<Platform::VideoRect> hostAreas_;
  bool presentWholeFrames_ = false;
  bool frameLimited_ = false;
  // The area of the limited frame, inside the screen.
  Rect limitedArea_;
  bool keepAlpha_ = false;
  bool videoAcquired_ = false;
};

}  // namespace Qel
