#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"

#include <new>

#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/GammaRamp.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "QelSDK/src/surface/SurfaceRegistry.h"
#include "platform/video/VideoSystem.h"

namespace Qel {
namespace {

// The host's bits per pixel for an engine format: 24-bit pixels live in
// 4-byte cells, so they become 32-bit host pixels with the same masks.
int HostBitsPerPixel(const PixelFormat& format) {
  return format.GetBitsPerPixel() == 24 ? 32 : format.GetBitsPerPixel();
}

bool IsSupportedCell(const PixelFormat& format) { return format.GetBytesPerPixel() != 0; }

Platform::SurfaceMemory MemoryOf(int kind) {
  return kind == SurfaceKind::Hardware ? Platform::SurfaceMemory::Hardware : Platform::SurfaceMemory::Software;
}

std::unique_ptr<DrawingSurface> Fail(int code) {
  SetEngineError(code);
  return nullptr;
}

}  // namespace

SDLDisplayDevice::~SDLDisplayDevice() {
  screen_.reset();
  if (videoAcquired_) Platform::VideoSystem::Release();
}

int SDLDisplayDevice::DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) {
  if (screen_) return DisplayStatus::Failed;
  const int mode = options ? *static_cast<const int*>(options) : ModeHardware;
  if (mode != ModeHardware && mode != ModeSoftware && mode != ModeSoftwareAlpha) return DisplayStatus::Failed;
  if (!videoAcquired_) {
    if (!Platform::VideoSystem::Acquire()) return DisplayStatus::ModeUnavailable;
    videoAcquired_ = true;
  }
  Platform::VideoSystem::ModeRequest request;
  request.width = width;
  request.height = height;
  request.bitsPerPixel = HostBitsPerPixel(format);
  request.hardwareDoubleBuffer = mode == ModeHardware;
  request.fullScreen = fullScreen;
  auto video = Platform::VideoSystem::OpenMode(request);
  if (!video) return DisplayStatus::ModeUnavailable;
  try {
    screen_ = std::make_unique<SDLSurface>(std::move(video));
  } catch (const std::bad_alloc&) {
    return DisplayStatus::OutOfMemory;
  }
  keepAlpha_ = mode == ModeSoftwareAlpha;
  GetSurfaceRegistry()->Add(screen_.get());
  return DisplayStatus::Ok;
}

int SDLDisplayDevice::GetWidth() const { return screen_ ? screen_->GetWidth() : 0; }

int SDLDisplayDevice::GetHeight() const { return screen_ ? screen_->GetHeight() : 0; }

void SDLDisplayDevice::DoGetPixelFormat(PixelFormat& out) const {
  out = screen_ ? screen_->GetPixelFormat() : PixelFormat::None;
}

int SDLDisplayDevice::GetCapabilities() const { return screen_ && keepAlpha_ ? CapAlpha : 0; }

int SDLDisplayDevice::DoClear(const Rect* area, const Color& color) {
  if (!screen_) return DisplayStatus::Failed;
  Platform::VideoRect rect;
  if (area) rect = ToSDLRect(*area);
  return screen_->GetVideoSurface()->Fill(area ? &rect : nullptr, color.GetRed(), color.GetGreen(), color.GetBlue())
             ? DisplayStatus::Ok
             : DisplayStatus::Failed;
}

int SDLDisplayDevice::Present() {
  if (!screen_) return DisplayStatus::Failed;
  return screen_->GetVideoSurface()->Flip() ? DisplayStatus::Ok : DisplayStatus::Failed;
}

int SDLDisplayDevice::DoSetGamma(float red, float green, float blue) {
  if (!screen_) return DisplayStatus::Failed;
  if (Platform::VideoSystem::SetGamma(red, green, blue)) return DisplayStatus::Ok;
  const GammaRamp r = MakeGammaRamp(red);
  const GammaRamp g = MakeGammaRamp(green);
  const GammaRamp b = MakeGammaRamp(blue);
  return Platform::VideoSystem::SetGammaRamp(r.data(), g.data(), b.data()) ? DisplayStatus::Ok
                                                                           : DisplayStatus::Failed;
}

void SDLDisplayDevice::SetSurfaceAlpha(Platform::VideoSurface& surface, const PixelFormat& format) const {
  // Without keepAlpha every surface is drawn opaque with its colour key; with
  // it, surfaces that carry alpha blend it.
  surface.SetAlphaBlending(keepAlpha_ && format.HasAlpha());
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::DoCreateSurface(int width, int height, const PixelFormat& format,
                                                                  int kind) {
  if (!screen_) return Fail(DisplayStatus::NoDevice);
  if (!SurfaceKind::IsValid(kind)) return Fail(DisplayStatus::Failed);
  if (width <= 0 || height <= 0 || !IsSupportedCell(format)) return Fail(DisplayStatus::Failed);
  auto video = Platform::VideoSurface::Create(MemoryOf(kind), width, height, HostBitsPerPixel(format),
                                              format.GetRedMask(), format.GetGreenMask(), format.GetBlueMask(),
                                              format.GetAlphaMask());
  if (!video) return Fail(DisplayStatus::Unexpected);
  SetSurfaceAlpha(*video, format);
  try {
    return std::make_unique<SDLSurface>(std::move(video));
  } catch (const std::bad_alloc&) {
    return Fail(DisplayStatus::OutOfMemory);
  }
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::DoCreateSurfaceFromPixels(const void* pixels, int width, int height,
                                                                            int pitch, const PixelFormat& format,
                                                                            int kind, const Color& colorKey) {
  if (!screen_) return Fail(DisplayStatus::NoDevice);
  if (!SurfaceKind::IsValid(kind)) return Fail(DisplayStatus::Failed);
  if (!pixels || width <= 0 || height <= 0 || !IsSupportedCell(format)) return Fail(DisplayStatus::Failed);
  if (static_cast<long long>(pitch) < static_cast<long long>(width) * format.GetBytesPerPixel()) {
    return Fail(DisplayStatus::Failed);
  }
  auto video = Platform::VideoSurface::CopyOfPixels(MemoryOf(kind), pixels, width, height, HostBitsPerPixel(format),
                                                    pitch, format.GetRedMask(), format.GetGreenMask(),
                                                    format.GetBlueMask(), format.GetAlphaMask());
  if (!video) return Fail(DisplayStatus::Unexpected);
  SetSurfaceAlpha(*video, format);
  std::unique_ptr<SDLSurface> surface;
  try {
    surface = std::make_unique<SDLSurface>(std::move(video));
  } catch (const std::bad_alloc&) {
    return Fail(DisplayStatus::OutOfMemory);
  }
  if (colorKey != Color::Transparent()) surface->SetColorKey(colorKey);
  return surface;
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::CreateSurfaceFromFile(const std::string&, int, const Color&) {
  return nullptr;
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::CreateSurfaceFromFileInMemory(const void*, size_t, int,
                                                                                const Color&) {
  return nullptr;
}

void SDLDisplayDevice::DoGetCursorPosition(Point& out) const {
  int x = 0, y = 0;
  if (screen_) Platform::VideoSystem::MousePosition(x, y);
  out.Set(x, y);
}

int SDLDisplayDevice::SetCursorImage(DrawingSurface*, const Point&) { return 0; }

int SDLDisplayDevice::ShowCursor() {
  Platform::VideoSystem::ShowCursor(1);
  return 0;
}

int SDLDisplayDevice::HideCursor() {
  Platform::VideoSystem::ShowCursor(0);
  return 0;
}

}  // namespace Qel
