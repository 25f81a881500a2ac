/*
 * Implements the device operations on plain memory. DoOpen creates the back buffer, and most other
 * operations test for it first and report a failure status without it. Both surface factories pass
 * through Refused, which applies the failures a test has armed, before they build a MemorySurface.
 * Calls are counted along the way for tests to check.
 */
#include "tests/support/MemoryDisplayDevice.h"

#include <cstring>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace QelTest {

int MemoryDisplayDevice::DoOpen(int width, int height, const Qel::PixelFormat& format, bool, const void*) {
  // A second open fails and leaves the existing back buffer in place, so pointers to it stay
  // valid.
  if (backBuffer_) return Qel::DisplayStatus::Failed;
  if (width <= 0 || height <= 0 || format.GetBytesPerPixel() == 0) return Qel::DisplayStatus::ModeUnavailable;
  backBuffer_ = std::make_unique<MemorySurface>(width, height, format);
  return Qel::DisplayStatus::Ok;
}

void MemoryDisplayDevice::DoGetPixelFormat(Qel::PixelFormat& out) const {
  out = backBuffer_ ? backBuffer_->GetPixelFormat() : Qel::PixelFormat::None;
}

int MemoryDisplayDevice::Present() {
  if (!backBuffer_) return Qel::DisplayStatus::Failed;
  ++presented;
  ScreenPresented();
  return Qel::DisplayStatus::Ok;
}

// A null area clears the whole back buffer; other areas are clipped by DrawRectangle.
int MemoryDisplayDevice::DoClear(const Qel::Rect* area, const Qel::Color& color) {
  if (!backBuffer_) return Qel::DisplayStatus::Failed;
  return backBuffer_->DrawRectangle(area, 0, color, color);
}

int MemoryDisplayDevice::DoBeginScene() {
  // Counted even when the configured answer is a failure, so the begun and ended counts can
  // differ.
  ++scenesBegun;
  return beginSceneResult_;
}

int MemoryDisplayDevice::DoEndScene() {
  ++scenesEnded;
  return Qel::DisplayStatus::Ok;
}

int MemoryDisplayDevice::DoSetGamma(float red, float green, float blue) {
  if (!backBuffer_) return Qel::DisplayStatus::Failed;
  ++gammaCalls;
  lastGamma[0] = red;
  lastGamma[1] = green;
  lastGamma[2] = blue;
  return Qel::DisplayStatus::Ok;
}

// Decides whether a creation fails and sets the engine error if so. The order matters: a missing
// back buffer or an invalid kind is reported without using up an armed failure.
bool MemoryDisplayDevice::Refused(int kind) {
  int code = 0;
  if (!backBuffer_) {
    code = Qel::DisplayStatus::NoDevice;
  } else if (!Qel::SurfaceKind::IsValid(kind)) {
    code = Qel::DisplayStatus::Failed;
  } else if (failCount_ > 0) {
    // Each armed failure is spent here. With a code of 0 the count still goes down, but the
    // creation goes ahead.
    --failCount_;
    code = failCode_;
  }
  if (code == 0) return false;
  Qel::SetEngineError(code);
  return true;
}

std::unique_ptr<Qel::DrawingSurface> MemoryDisplayDevice::DoCreateSurface(int width, int height,
                                                                          const Qel::PixelFormat& format, int kind) {
  if (Refused(kind)) return nullptr;
  ++created;
  return std::make_unique<MemorySurface>(width, height, format);
}

std::unique_ptr<Qel::DrawingSurface> MemoryDisplayDevice::DoCreateSurfaceFromPixels(const void* pixels, int width,
                                                                                    int height, int pitch,
                                                                                    const Qel::PixelFormat& format,
                                                                                    int kind,
                                                                                    const Qel::Color& colorKey) {
  if (Refused(kind)) return nullptr;
  // The source pitch must cover a full row: 10 pixels of 2 bytes need at least 20. This comes
  // after Refused, so bad arguments can still use up an armed failure.
  if (!pixels || width <= 0 || height <= 0 || pitch < width * format.GetBytesPerPixel()) {
    Qel::SetEngineError(Qel::DisplayStatus::Failed);
    return nullptr;
  }
  ++created;
  auto surface = std::make_unique<MemorySurface>(width, height, format);
  const auto* in = static_cast<const uint8_t*>(pixels);
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(format.GetBytesPerPixel());
  for (int y = 0; y < height; ++y) {
    // Copies row by row because the source pitch may be larger than the surface's own; the extra
    // source bytes are skipped.
    std::memcpy(surface->Bytes().data() + static_cast<size_t>(y) * surface->GetPitch(),
                in + static_cast<size_t>(y) * static_cast<size_t>(pitch), row);
  }
  // Transparent stands for "no colour key", so the surface keeps its default.
  if (colorKey != Qel::Color::Transparent()) surface->SetColorKey(colorKey);
  return surface;
}

}  // namespace QelTest
