#pragma once
// A drawing surface over a plain pixel buffer, for tests of code that draws
// without a real renderer. Copy and blit between two of them are registered by
// MemorySurface::RegisterBlitFunctions: pixels are converted through their
// colours when the formats differ; a blit leaves out pixels equal to the
// source's colour key (compared by red, green and blue); neither scales.

#include <cstdint>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace QelTest {

class MemorySurface : public Qel::DrawingSurface {
 public:
  static constexpr const char* kTypeName = "QelTest::MemorySurface";

  // 8, 16 or 32-bit formats (24-bit in 4-byte cells); zero-filled.
  MemorySurface(int width, int height, const Qel::PixelFormat& format);

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  void SetColorKey(const Qel::Color& key) override { key_ = key; }
  int DrawRectangle(const Qel::Rect* area, int width, const Qel::Color& line, const Qel::Color& fill) override;

  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t pixel);
  // The colour at a pixel, unpacked in the surface's format.
  Qel::Color GetColor(int x, int y) const;
  void Fill(uint32_t pixel);
  int GetPitch() const { return pitch_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }
  int GetLockCount() const { return lockCount_; }

  static void RegisterBlitFunctions();
  static void UnregisterBlitFunctions();
  static int CopyPixels(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                        const Qel::Rect* destinationArea);
  static int BlitPixels(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                        const Qel::Rect* destinationArea);

 protected:
  void DoGetPixelFormat(Qel::PixelFormat& out) const override { out = format_; }
  void DoGetColorKey(Qel::Color& out) const override { out = key_; }
  void* DoLock(const Qel::Rect* area, int* pitch, int flags) override;
  int DoUnlock() override { return 0; }

 private:
  static int Move(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                  const Qel::Rect* destinationArea, bool keyed);

  int width_;
  int height_;
  Qel::PixelFormat format_;
  int bytesPerPixel_;
  int pitch_;
  std::vector<uint8_t> bytes_;
  Qel::Color key_;
  int lockCount_ = 0;
};

}  // namespace QelTest
