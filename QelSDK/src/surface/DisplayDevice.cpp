/*
 * Surrounds the device-specific Do calls with what devices have in common: frame events, the gamma
 * lock and the registration of new surfaces. Ramps pass through SetGamma, which LockGamma and
 * UnlockGamma first make passable by clearing gammaLocked_. The factors it keeps in gamma_ are
 * what RecordPresentation later adds to a frame's record.
 */
#include "QelSDK/src/surface/DisplayDevice.h"

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/surface/FrameRecord.h"
#include "QelSDK/src/surface/SurfaceRegistry.h"

namespace Qel {
namespace {

void PostFrameEvent(int code) { GetEventManager()->Post(EventCategory::kDisplay, code, 0); }

}  // namespace

PixelFormat DisplayDevice::GetPixelFormat() const {
  PixelFormat format;
  DoGetPixelFormat(format);
  return format;
}

int DisplayDevice::BeginFrame() {
  // Sent before the scene's result is known, so a frame that then fails to begin has still been
  // announced.
  PostFrameEvent(DisplayEvent::kFrameBegin);
  return DoBeginScene();
}

int DisplayDevice::EndFrame() {
  const int result = DoEndScene();
  PostFrameEvent(DisplayEvent::kFrameEnd);
  return result;
}

int DisplayDevice::SetGamma(float red, float green, float blue) {
  if (gammaLocked_) return 1;
  const int result = DoSetGamma(red, green, blue);
  // The factors are kept only when the device accepted the ramp, so a frame record never describes
  // a refused one.
  if (result == 0) {
    gamma_[0] = red;
    gamma_[1] = green;
    gamma_[2] = blue;
  }
  return result;
}

void DisplayDevice::RecordPresentation(FrameRecord& record) const {
  record.BeginEntry(FrameRecord::kPresentation, nullptr);
  for (float factor : gamma_) record.AddFloat(factor);
}

int DisplayDevice::LockGamma(float red, float green, float blue) {
  gammaLocked_ = false;
  const int result = SetGamma(red, green, blue);
  // The lock is set even when the device refused the ramp.
  gammaLocked_ = true;
  return result;
}

int DisplayDevice::UnlockGamma(float red, float green, float blue) {
  gammaLocked_ = false;
  return SetGamma(red, green, blue);
}

std::unique_ptr<DrawingSurface> DisplayDevice::CreateSurface(int width, int height, int kind) {
  return CreateSurface(width, height, GetPixelFormat(), kind);
}

std::unique_ptr<DrawingSurface> DisplayDevice::CreateSurface(int width, int height, const PixelFormat& format,
                                                             int kind) {
  auto surface = DoCreateSurface(width, height, format, kind);
  // The registry is given a plain pointer while the caller owns the surface; the surface's
  // destructor takes it out again.
  if (surface) GetSurfaceRegistry()->Add(surface.get());
  return surface;
}

std::unique_ptr<DrawingSurface> DisplayDevice::CreateSurfaceFromPixels(const void* pixels, int width, int height,
                                                                       int pitch, const PixelFormat& format, int kind,
                                                                       const Color& colorKey) {
  auto surface = DoCreateSurfaceFromPixels(pixels, width, height, pitch, format, kind, colorKey);
  if (surface) GetSurfaceRegistry()->Add(surface.get());
  return surface;
}

Point DisplayDevice::GetCursorPosition() const {
  Point point;
  DoGetCursorPosition(point);
  return point;
}

}  // namespace Qel
