/*
 * Opens one video mode and gives the game a back buffer, off-screen surfaces, gamma and the mouse
 * position on top of it. If the screen flips pages, it is itself the back buffer; if not, back_ is
 * a software surface of the same layout and front_ holds the screen. The game draws into back_,
 * then Present either flips or copies the changed tiles to front_. LimitFrame has to come before
 * the drawing, as it narrows both what is drawn and what is compared. A null back_ means the
 * device is closed.
 */
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/ChangedAreas.h"
#include "QelSDK/src/surface/DisplayStatus.h"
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

// A cell size of 0 has to be refused here: in DoCreateSurfaceFromPixels it would make the required
// row length 0, so a pitch too short for the pixels would pass.
bool IsSupportedCell(const PixelFormat& format) { return format.GetBytesPerPixel() != 0; }

// Every kind but Hardware becomes software memory, so callers check SurfaceKind::IsValid first.
Platform::SurfaceMemory MemoryOf(int kind) {
  return kind == SurfaceKind::Hardware ? Platform::SurfaceMemory::Hardware : Platform::SurfaceMemory::Software;
}

std::unique_ptr<DrawingSurface> Fail(int code) {
  SetEngineError(code);
  return nullptr;
}

}  // namespace

// Both surfaces go before the video system, because destroying an SDLSurface still unlocks its
// host surface. The release pairs with the one successful Acquire in DoOpen.
SDLDisplayDevice::~SDLDisplayDevice() {
  back_.reset();
  front_.reset();
  if (videoAcquired_) Platform::VideoSystem::Release();
}

int SDLDisplayDevice::DoOpen(int width, int height, const PixelFormat& format, bool fullScreen, const void* options) {
  // An open device is not reopened. After a failed open back_ is still null, so the call can be
  // repeated.
  if (back_) return DisplayStatus::Failed;
  const int mode = options ? *static_cast<const int*>(options) : ModeHardware;
  if (mode != ModeHardware && mode != ModeSoftware && mode != ModeSoftwareAlpha) return DisplayStatus::Failed;
  // The flag outlives a later failure in this method: a retry does not acquire a second time, and
  // the destructor still releases once.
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
  std::unique_ptr<Platform::VideoSurface> offScreen;
  if (!video->FlipsPages()) {
    // The layout comes from the mode the host opened, not from the request. PresentChanges uses
    // one pixel size for both buffers and copies between them, so the two must match.
    const Platform::VideoFormat layout = video->Format();
    offScreen = Platform::VideoSurface::Create(Platform::SurfaceMemory::Software, video->Width(), video->Height(),
                                               layout.bitsPerPixel, layout.redMask, layout.greenMask, layout.blueMask,
                                               layout.alphaMask);
    if (!offScreen) return DisplayStatus::OutOfMemory;
  }
  try {
    if (offScreen) {
      front_ = std::make_unique<SDLSurface>(std::move(video));
      back_ = std::make_unique<SDLSurface>(std::move(offScreen));
    } else {
      back_ = std::make_unique<SDLSurface>(std::move(video));
    }
  } catch (const std::bad_alloc&) {
    // front_ is already set if the second allocation is the one that throws. Dropping it leaves
    // the device closed, as it was before the call.
    front_.reset();
    return DisplayStatus::OutOfMemory;
  }
  keepAlpha_ = mode == ModeSoftwareAlpha;
  // Nothing has been shown yet, so the first Present has to show the whole frame instead of
  // comparing.
  MarkScreenStale();
  GetSurfaceRegistry()->Add(back_.get());
  return DisplayStatus::Ok;
}

int SDLDisplayDevice::GetWidth() const { return back_ ? back_->GetWidth() : 0; }

int SDLDisplayDevice::GetHeight() const { return back_ ? back_->GetHeight() : 0; }

void SDLDisplayDevice::DoGetPixelFormat(PixelFormat& out) const {
  out = back_ ? back_->GetPixelFormat() : PixelFormat::None;
}

// Only mode 2 sets keepAlpha_, so the other modes report no capability, and neither does a closed
// device.
int SDLDisplayDevice::GetCapabilities() const { return back_ && keepAlpha_ ? CapAlpha : 0; }

int SDLDisplayDevice::DoClear(const Rect* area, const Color& color) {
  if (!back_) return DisplayStatus::Failed;
  Platform::VideoRect rect;
  if (area) rect = ToSDLRect(*area);
  return back_->GetVideoSurface()->Fill(area ? &rect : nullptr, color.GetRed(), color.GetGreen(), color.GetBlue())
             ? DisplayStatus::Ok
             : DisplayStatus::Failed;
}

int SDLDisplayDevice::Present() {
  if (!back_) return DisplayStatus::Failed;
  if (front_) return PresentChanges();
  presented_.assign(1, Rect(0, 0, back_->GetWidth(), back_->GetHeight()));
  if (!back_->GetVideoSurface()->Flip()) return DisplayStatus::Failed;
  // Reached only after a successful flip; a failed one leaves the stale state as it was.
  ScreenPresented();
  return DisplayStatus::Ok;
}

// Grants a limit only while back buffer and screen hold the same frame, because everything outside
// the area is taken over from that frame. A null area, a stale screen, page flipping or
// whole-frame presenting gives an unlimited frame instead.
void SDLDisplayDevice::LimitFrame(const Rect* area) {
  if (!back_) return;
  Platform::VideoSurface* back = back_->GetVideoSurface();
  // A screen that flips pages holds an older frame in its back buffer.
  const bool limit = area && front_ && !presentWholeFrames_ && !IsScreenStale();
  frameLimited_ = limit;
  Platform::VideoRect rect;
  if (limit) {
    // On a 640x480 screen, an area of (600, 400, 700, 500) becomes (600, 400, 640, 480).
    // PresentChanges relies on this to stay inside both buffers.
    limitedArea_ = *area & Rect(0, 0, back->Width(), back->Height());
    rect = ToSDLRect(limitedArea_);
  }
  // A null clip opens the whole surface again, so a refused limit also removes the one set before
  // it.
  back->SetClipArea(limit ? &rect : nullptr);
}

// Locks both buffers, collects the areas to show in presented_, copies them to the screen and,
// once both are unlocked, has the host show them.
int SDLDisplayDevice::PresentChanges() {
  Platform::VideoSurface* back = back_->GetVideoSurface();
  Platform::VideoSurface* front = front_->GetVideoSurface();
  const int width = back->Width();
  const int height = back->Height();
  const int bytes = back->Format().bytesPerPixel;
  int backPitch = 0;
  int frontPitch = 0;
  auto* backPixels = static_cast<const uint8_t*>(back->Lock(&backPitch));
  if (!backPixels) return DisplayStatus::Failed;
  auto* frontPixels = static_cast<uint8_t*>(front->Lock(&frontPitch));
  if (!frontPixels) {
    // The back buffer is already locked at this point and must not stay so on the way out.
    back->Unlock();
    return DisplayStatus::Failed;
  }
  const ChangedAreas::Frame drawn{backPixels, backPitch};
  // Comparing would leave out tiles whose pixels already match, yet a stale screen needs those
  // shown again too. The test comes before the limited case, so a screen marked stale after
  // LimitFrame is still shown whole.
  if (IsScreenStale() || presentWholeFrames_) {
    presented_.assign(1, Rect(0, 0, width, height));
  } else if (frameLimited_) {
    // Outside the limited area the back buffer still holds the frame shown:
    // only the tiles over the area are compared.
    const Rect& area = limitedArea_;
    // An empty area skips Find; without this, the areas of the previous Present would be copied
    // and shown again.
    presented_.clear();
    if (area.Width() > 0 && area.Height() > 0) {
      // The area is widened to the tile grid. If tiles were 16 wide, 20 to 50 would become 16 to
      // 64: left rounds down, right rounds up. The area is never negative here, so the division
      // rounds down.
      const int left = area.left / ChangedAreas::kTileWidth * ChangedAreas::kTileWidth;
      const int top = area.top / ChangedAreas::kTileHeight * ChangedAreas::kTileHeight;
      const int right = std::min(
          width, (area.right + ChangedAreas::kTileWidth - 1) / ChangedAreas::kTileWidth * ChangedAreas::kTileWidth);
      // The last row of tiles may be cut off by the screen edge. With tiles 16 high and a height
      // of 600, a bottom of 595 rounds up to 608 and is brought back to 600.
      const int bottom = std::min(height, (area.bottom + ChangedAreas::kTileHeight - 1) / ChangedAreas::kTileHeight *
                                              ChangedAreas::kTileHeight);
      const size_t column = static_cast<size_t>(left) * static_cast<size_t>(bytes);
      // Both frames start at the region's first pixel but keep their full pitch, so each step down
      // still lands in the same column. The rectangles found are relative to that pixel.
      ChangedAreas::Find(
          ChangedAreas::Frame{backPixels + static_cast<size_t>(top) * static_cast<size_t>(backPitch) + column,
                              backPitch},
          ChangedAreas::Frame{frontPixels + static_cast<size_t>(top) * static_cast<size_t>(frontPitch) + column,
                              frontPitch},
          right - left, bottom - top, bytes, presented_);
      // Moves the results back to screen coordinates, which Copy and UpdateRects need. With left
      // 16 and top 32, (0, 0, 16, 16) becomes (16, 32, 32, 48).
      for (Rect& changed : presented_)
        changed = Rect(changed.left + left, changed.top + top, changed.right + left, changed.bottom + top);
    }
  } else {
    ChangedAreas::Find(drawn, ChangedAreas::Frame{frontPixels, frontPitch}, width, height, bytes, presented_);
  }
  // After the copy the screen's pixels equal the new frame, which is what the next comparison
  // builds on.
  ChangedAreas::Copy(drawn, frontPixels, frontPitch, presented_, bytes);
  // SDL wants the screen unlocked before its areas are updated.
  front->Unlock();
  back->Unlock();
  // A limit lasts for one presented frame; the next one draws everywhere unless LimitFrame is
  // called again.
  if (frameLimited_) back->SetClipArea(nullptr);
  frameLimited_ = false;
  ScreenPresented();
  hostAreas_.clear();
  for (const Rect& area : presented_) hostAreas_.push_back(ToSDLRect(area));
  front->UpdateRects(hostAreas_.data(), static_cast<int>(hostAreas_.size()));
  return DisplayStatus::Ok;
}

// Tries the host's own gamma first and falls back to three computed ramps; the call fails only
// when both are refused.
int SDLDisplayDevice::DoSetGamma(float red, float green, float blue) {
  if (!back_) return DisplayStatus::Failed;
  if (Platform::VideoSystem::SetGamma(red, green, blue)) return DisplayStatus::Ok;
  const GammaRamp r = MakeGammaRamp(red);
  const GammaRamp g = MakeGammaRamp(green);
  const GammaRamp b = MakeGammaRamp(blue);
  return Platform::VideoSystem::SetGammaRamp(r.data(), g.data(), b.data()) ? DisplayStatus::Ok : DisplayStatus::Failed;
}

void SDLDisplayDevice::SetSurfaceAlpha(Platform::VideoSurface& surface, const PixelFormat& format) const {
  // Without keepAlpha every surface is drawn opaque with its colour key; with
  // it, surfaces that carry alpha blend it.
  surface.SetAlphaBlending(keepAlpha_ && format.HasAlpha());
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::DoCreateSurface(int width, int height, const PixelFormat& format,
                                                                  int kind) {
  if (!back_) return Fail(DisplayStatus::NoDevice);
  if (!SurfaceKind::IsValid(kind)) return Fail(DisplayStatus::Failed);
  if (width <= 0 || height <= 0 || !IsSupportedCell(format)) return Fail(DisplayStatus::Failed);
  auto video =
      Platform::VideoSurface::Create(MemoryOf(kind), width, height, HostBitsPerPixel(format), format.GetRedMask(),
                                     format.GetGreenMask(), format.GetBlueMask(), format.GetAlphaMask());
  if (!video) return Fail(DisplayStatus::Unexpected);
  SetSurfaceAlpha(*video, format);
  try {
    return std::make_unique<SDLSurface>(std::move(video));
  } catch (const std::bad_alloc&) {
    // The allocation throws before the constructor takes the host surface, so video still owns it
    // and frees it on return.
    return Fail(DisplayStatus::OutOfMemory);
  }
}

std::unique_ptr<DrawingSurface> SDLDisplayDevice::DoCreateSurfaceFromPixels(const void* pixels, int width, int height,
                                                                            int pitch, const PixelFormat& format,
                                                                            int kind, const Color& colorKey) {
  if (!back_) return Fail(DisplayStatus::NoDevice);
  if (!SurfaceKind::IsValid(kind)) return Fail(DisplayStatus::Failed);
  if (!pixels || width <= 0 || height <= 0 || !IsSupportedCell(format)) return Fail(DisplayStatus::Failed);
  // The product is taken in 64 bits, since a huge width times the cell size could overflow an int.
  // A row of 100 pixels in 4-byte cells needs a pitch of at least 400; a negative pitch is refused
  // as well.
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
  // Transparent stands for no key. The key is set on the finished surface because it is packed in
  // that surface's format.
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
  // While closed, the host is not asked and the position is (0, 0).
  if (back_) Platform::VideoSystem::MousePosition(x, y);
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
