#pragma once
// A drawing surface over one host video surface: sprites, text boxes and the
// screen of the SDL renderer. Blits between two of them are the host's blits
// (colour key, and per-pixel alpha where the surface keeps it); they do not
// scale. There is no copy function: SDL surfaces are only ever blitted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "platform/video/VideoFormat.h"
#include "platform/video/VideoSurface.h"

namespace Qel {

class SDLSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::SDLSurface";

  explicit SDLSurface(std::unique_ptr<Platform::VideoSurface> surface);
  ~SDLSurface() override;

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override;
  int GetHeight() const override;
  // The key packed in the surface's own layout becomes the host's colour key;
  // `Transparent` removes the key. The pixels stay as they are: a surface that
  // blends per-pixel alpha (the alpha mode) is drawn by its alpha alone, as
  // the host leaves the key out of such blits.
  void SetColorKey(const Color& key) override;
  // Fills the area (null = whole surface) with the fill colour; width and line
  // colour are not used.
  int DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) override;

  Platform::VideoSurface* GetVideoSurface() const { return surface_.get(); }

  // The blit of the pair (SDLSurface, SDLSurface).
  static int BlitSurfaces(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                          const Rect* destinationArea);
  static void RegisterBlitFunctions();
  static void UnregisterBlitFunctions();

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override;
  void DoGetColorKey(Color& out) const override;
  void* DoLock(const Rect* area, int* pitch, int flags) override;
  int DoUnlock() override;

 private:
  std::unique_ptr<Platform::VideoSurface> surface_;
};

// x = left, y = top, w = right - left, h = bottom - top.
Platform::VideoRect ToSDLRect(const Rect& rect);
// Bits per pixel and the four masks of a host layout.
PixelFormat FromSDLPixelFormat(const Platform::VideoFormat& format);
// The mouse position in the client area of the game's window (the host
// reports it there already); (0, 0) without a window.
Point GetClientCursorPosition(std::intptr_t window);

}  // namespace Qel
