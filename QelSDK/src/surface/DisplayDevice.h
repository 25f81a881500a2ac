#pragma once
// The engine's one abstraction of the screen: opens a video mode, hands out the
// back buffer, clears, brackets each frame, presents, sets the gamma ramp,
// creates surfaces in a format and kind that suit the renderer, and drives the
// mouse cursor. Every operation reports a DisplayStatus code or a null result,
// never an exception; a factory that returns null leaves its code in the
// engine's last-error value (EngineError.h).
//
// Frame order: Clear (Black), BeginFrame, draw onto GetBackBuffer, EndFrame,
// Present. When BeginFrame fails the frame skips its drawing, EndFrame and
// Present.
//
// A frame like the one on screen need not be drawn at all (FrameRecorder):
// the device tells whether its screen still shows the last presented frame
// and what it adds to a frame at Present beyond the back buffer.

#include <cstdint>
#include <memory>
#include <string>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

class FrameRecord;

class DisplayDevice {
 public:
  // Capability bits.
  static constexpr int CapAlpha = 1;           // surfaces keep and blend per-pixel alpha
  static constexpr int CapHardwareCursor = 2;  // a hardware cursor is available

  DisplayDevice() = default;
  virtual ~DisplayDevice() = default;
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  // Opens the video mode once; a second open answers 1. The options are
  // device-specific.
  int Open(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) {
    return DoOpen(width, height, format, fullScreen, options);
  }
  // The back buffer's size; 0 while not open.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // The back buffer's format; `None` while not open.
  PixelFormat GetPixelFormat() const;
  virtual int GetCapabilities() const = 0;
  // Every bit of the mask is set in GetCapabilities.
  bool HasCapabilities(int mask) const { return (GetCapabilities() & mask) == mask; }

  // Fills the area (null = the whole back buffer) with the colour.
  int Clear(const Rect* area, const Color& color) { return DoClear(area, color); }
  // Posts the frame-begin event (EventCategory::kDisplay), then begins the scene.
  int BeginFrame();
  // Ends the scene, then posts the frame-end event, whatever the scene's end answered.
  int EndFrame();
  // The back buffer, owned by the device; null while not open.
  virtual DrawingSurface* GetBackBuffer() = 0;
  virtual int Present() = 0;

  // 1 without any effect while the gamma is locked.
  int SetGamma(float red, float green, float blue);
  // Applies the ramp even while locked, then locks it.
  int LockGamma(float red, float green, float blue);
  // Unlocks and applies the ramp.
  int UnlockGamma(float red, float green, float blue);
  bool IsGammaLocked() const { return gammaLocked_; }

  // A new surface in the back buffer's format (or the given one), of a
  // SurfaceKind; null on failure with the code in the engine's last-error value.
  std::unique_ptr<DrawingSurface> CreateSurface(int width, int height, int kind);
  std::unique_ptr<DrawingSurface> CreateSurface(int width, int height, const PixelFormat& format, int kind);
  // A new surface holding a copy of the pixels (height rows of pitch bytes in
  // `format`; 24-bit pixels in 4-byte cells). A key equal to `Transparent`
  // means none.
  std::unique_ptr<DrawingSurface> CreateSurfaceFromPixels(const void* pixels, int width, int height, int pitch,
                                                          const PixelFormat& format, int kind, const Color& colorKey);
  // Image files (where the device reads them).
  virtual std::unique_ptr<DrawingSurface> CreateSurfaceFromFile(const std::string& path, int kind,
                                                                const Color& colorKey) = 0;
  virtual std::unique_ptr<DrawingSurface> CreateSurfaceFromFileInMemory(const void* bytes, size_t size, int kind,
                                                                        const Color& colorKey) = 0;

  // The mouse position in back-buffer pixels.
  Point GetCursorPosition() const;
  virtual int SetCursorImage(DrawingSurface* image, const Point& hotSpot) = 0;
  virtual int ShowCursor() = 0;
  virtual int HideCursor() = 0;

  // The screen may no longer show the last presented frame (the host
  // uncovered, restored or resized the window, gave the focus back or took
  // the display away): the next frame is drawn and presented whole.
  void MarkScreenStale() { screenStale_ = true; }
  // Stale, or nothing presented since the device opened.
  virtual bool IsScreenStale() const { return screenStale_; }
  // Called before a frame's Clear: the frame can differ from the one on
  // screen only inside the area (null: anywhere). A device whose back buffer
  // still holds the frame shown may then clear, draw and present that part
  // alone, cutting off drawing elsewhere until Present; the others draw the
  // whole frame as always.
  virtual void LimitFrame(const Rect* /*area*/) {}
  // Adds to a frame's record what the device puts on screen at Present
  // beyond the back buffer's pixels: the gamma ramp last applied here, and
  // (where the device draws one) its cursor.
  virtual void RecordPresentation(FrameRecord& record) const;

 protected:
  // A whole frame reached the screen.
  void ScreenPresented() { screenStale_ = false; }

  virtual int DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) = 0;
  virtual void DoGetPixelFormat(PixelFormat& out) const = 0;
  virtual int DoClear(const Rect* area, const Color& color) = 0;
  virtual int DoBeginScene() = 0;
  virtual int DoEndScene() = 0;
  virtual int DoSetGamma(float red, float green, float blue) = 0;
  virtual std::unique_ptr<DrawingSurface> DoCreateSurface(int width, int height, const PixelFormat& format,
                                                          int kind) = 0;
  virtual std::unique_ptr<DrawingSurface> DoCreateSurfaceFromPixels(const void* pixels, int width, int height,
                                                                    int pitch, const PixelFormat& format, int kind,
                                                                    const Color& colorKey) = 0;
  virtual void DoGetCursorPosition(Point& out) const = 0;

 private:
  bool gammaLocked_ = false;
  bool screenStale_ = true;
  // The factors of the last ramp applied through SetGamma.
  float gamma_[3] = {1.0f, 1.0f, 1.0f};
};

}  // namespace Qel
