#pragma once
// A drawing surface over plain memory, and the display device that makes
// them, for tests that draw without a screen. Blits between memory surfaces
// copy pixels of equal format (skipping the source's colour-key pixels) and
// are logged, so tests can check what was drawn where.

#include <memory>
#include <string>
#include <vector>

#include "DisplayDevice.h"
#include "DrawingSurface.h"

namespace QelTest {

class MemorySurface : public Qel::DrawingSurface {
 public:
  static constexpr const char* kTypeName = "QelTest::MemorySurface";

  struct BlitRecord {
    const MemorySurface* source;
    const MemorySurface* destination;
    Qel::Rect sourceArea;
    Qel::Rect destinationArea;
  };

  MemorySurface(int width, int height, const Qel::PixelFormat& format);

  const char* GetTypeName() const override { return kTypeName; }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  void SetColorKey(const Qel::Color& key) override { key_ = key; }

  int GetPitch() const { return pitch_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  uint32_t GetPixel(int x, int y) const;
  void Fill(uint32_t pixel);

  // Registers the memory blit (once; registering again is harmless).
  static void RegisterBlit();
  static std::vector<BlitRecord>& BlitLog();

 protected:
  void DoGetPixelFormat(Qel::PixelFormat& out) const override { out = format_; }
  void DoGetColorKey(Qel::Color& out) const override { out = key_; }
  void* DoLock(const Qel::Rect* area, int* pitch, int flags) override;
  int DoUnlock() override { return 0; }

 private:
  static int BlitMemory(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                        const Qel::Rect* destinationArea);

  int width_;
  int height_;
  Qel::PixelFormat format_;
  int pitch_;
  std::vector<uint8_t> pixels_;
  Qel::Color key_ = Qel::Color::Transparent();
};

class MemoryDisplayDevice : public Qel::DisplayDevice {
 public:
  explicit MemoryDisplayDevice(int width = 800, int height = 600,
                               const Qel::PixelFormat& format = Qel::PixelFormat::A8R8G8B8);

  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  int GetCapabilities() const override { return CapAlpha; }
  Qel::DrawingSurface* GetBackBuffer() override { return backBuffer_.get(); }
  MemorySurface* GetMemoryBackBuffer() { return backBuffer_.get(); }
  int Present() override { return 0; }
  std::unique_ptr<Qel::DrawingSurface> CreateSurfaceFromFile(const std::string&, int, const Qel::Color&) override {
    return nullptr;
  }
  std::unique_ptr<Qel::DrawingSurface> CreateSurfaceFromFileInMemory(const void*, size_t, int,
                                                                     const Qel::Color&) override {
    return nullptr;
  }
  int SetCursorImage(Qel::DrawingSurface*, const Qel::Point&) override { return 0; }
  int ShowCursor() override { return 0; }
  int HideCursor() override { return 0; }

  int surfacesMade = 0;

 protected:
  int DoOpen(int, int, const Qel::PixelFormat&, bool, const void*) override { return 0; }
  void DoGetPixelFormat(Qel::PixelFormat& out) const override { out = format_; }
  int DoClear(const Qel::Rect*, const Qel::Color&) override { return 0; }
  int DoBeginScene() override { return 0; }
  int DoEndScene() override { return 0; }
  int DoSetGamma(float, float, float) override { return 0; }
  std::unique_ptr<Qel::DrawingSurface> DoCreateSurface(int width, int height, const Qel::PixelFormat& format,
                                                       int kind) override;
  std::unique_ptr<Qel::DrawingSurface> DoCreateSurfaceFromPixels(const void* pixels, int width, int height, int pitch,
                                                                 const Qel::PixelFormat& format, int kind,
                                                                 const Qel::Color& colorKey) override;
  void DoGetCursorPosition(Qel::Point& out) const override { out = Qel::Point(); }

 private:
  int width_;
  int height_;
  Qel::PixelFormat format_;
  std::unique_ptr<MemorySurface> backBuffer_;
};

}  // namespace QelTest
