/*
 * Holds the state that steers the device and the counters that record its use. Tests set
 * capabilities, cursor position and failures through the setters, run engine code against the base
 * class interface, and then read the public counters. The back buffer appears only once DoOpen
 * succeeds; until then the size reads 0 and surface creation is refused.
 */
#pragma once
// A display device whose back buffer and surfaces are MemorySurfaces, for tests
// of renderer-independent code. Its capabilities can be chosen, its factories
// made to fail, and it counts what it was asked to do.

#include <memory>
#include <string>

#include "QelSDK/src/surface/DisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace QelTest {

class MemoryDisplayDevice : public Qel::DisplayDevice {
 public:
  explicit MemoryDisplayDevice(int capabilities = 0) : capabilities_(capabilities) {}

  int GetWidth() const override { return backBuffer_ ? backBuffer_->GetWidth() : 0; }
  int GetHeight() const override { return backBuffer_ ? backBuffer_->GetHeight() : 0; }
  int GetCapabilities() const override { return capabilities_; }
  Qel::DrawingSurface* GetBackBuffer() override { return backBuffer_.get(); }
  // The same object as GetBackBuffer, typed so that tests can read its pixels. The device keeps
  // ownership, and the result is null before a successful open.
  MemorySurface* GetMemoryBackBuffer() { return backBuffer_.get(); }
  int Present() override;
  // Loading from a file or from file bytes is not supported here: both return null without setting
  // an engine error or using up an armed failure.
  std::unique_ptr<Qel::DrawingSurface> CreateSurfaceFromFile(const std::string&, int, const Qel::Color&) override {
    return nullptr;
  }
  std::unique_ptr<Qel::DrawingSurface> CreateSurfaceFromFileInMemory(const void*, size_t, int,
                                                                     const Qel::Color&) override {
    return nullptr;
  }
  // The cursor calls answer 0 and record nothing; the position comes only from SetCursor.
  int SetCursorImage(Qel::DrawingSurface*, const Qel::Point&) override { return 0; }
  int ShowCursor() override { return 0; }
  int HideCursor() override { return 0; }

  void SetCapabilities(int capabilities) { capabilities_ = capabilities; }
  void SetCursor(const Qel::Point& point) { cursor_ = point; }
  // The next `count` surface creations fail with `code` (0 = none).
  void FailCreations(int code, int count = 1) {
    // Replaces whatever was armed before. With a count of 2 the next two creations that reach the
    // check fail and the third succeeds; a count of 0 disarms it.
    failCode_ = code;
    failCount_ = count;
  }
  // Makes BeginFrame's scene call answer this status.
  void SetBeginSceneResult(int status) { beginSceneResult_ = status; }

  // Counts surfaces made by the factories, not the back buffer or refused attempts. The device
  // never resets its counters, so compare differences when one device serves several steps.
  int created = 0;
  int presented = 0;
  int scenesBegun = 0;
  int scenesEnded = 0;
  int gammaCalls = 0;
  // Red, green and blue of the latest gamma call made with a back buffer; the zeros mean nothing
  // until gammaCalls is above 0.
  float lastGamma[3] = {0.0f, 0.0f, 0.0f};

 protected:
  int DoOpen(int width, int height, const Qel::PixelFormat& format, bool fullScreen, const void* options) override;
  void DoGetPixelFormat(Qel::PixelFormat& out) const override;
  int DoClear(const Qel::Rect* area, const Qel::Color& color) override;
  int DoBeginScene() override;
  int DoEndScene() override;
  int DoSetGamma(float red, float green, float blue) override;
  std::unique_ptr<Qel::DrawingSurface> DoCreateSurface(int width, int height, const Qel::PixelFormat& format,
                                                       int kind) override;
  std::unique_ptr<Qel::DrawingSurface> DoCreateSurfaceFromPixels(const void* pixels, int width, int height, int pitch,
                                                                 const Qel::PixelFormat& format, int kind,
                                                                 const Qel::Color& colorKey) override;
  void DoGetCursorPosition(Qel::Point& out) const override { out = cursor_; }

 private:
  // Uses up an armed failure, so call it exactly once per creation.
  bool Refused(int kind);

  std::unique_ptr<MemorySurface> backBuffer_;
  int capabilities_;
  Qel::Point cursor_;
  int failCode_ = 0;
  int failCount_ = 0;
  int beginSceneResult_ = 0;
};

}  // namespace QelTest
