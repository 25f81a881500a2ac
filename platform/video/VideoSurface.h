#pragma once
// One host video surface (an SDL 1.2 surface): pixels with a format, colour key,
// surface alpha, blits and fills. Owned surfaces are freed with the wrapper;
// the screen is owned by the video mode.

#include <cstdint>
#include <memory>

#include "platform/video/VideoFormat.h"

struct SDL_Surface;
struct SDL_Rect;

namespace Platform {

class VideoSurface {
 public:
  ~VideoSurface();
  VideoSurface(const VideoSurface&) = delete;
  VideoSurface& operator=(const VideoSurface&) = delete;

  // A new surface; null when the host refuses (the reason in LastVideoError).
  static std::unique_ptr<VideoSurface> Create(SurfaceMemory memory, int width, int height, int bitsPerPixel,
                                              uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                              uint32_t alphaMask);
  // A new surface holding a copy of the caller's pixels (height rows of pitch
  // bytes), in the same layout.
  static std::unique_ptr<VideoSurface> CopyOfPixels(SurfaceMemory memory, const void* pixels, int width, int height,
                                                    int bitsPerPixel, int pitch, uint32_t redMask, uint32_t greenMask,
                                                    uint32_t blueMask, uint32_t alphaMask);
  // A copy of this surface converted into another layout (the host's converter).
  std::unique_ptr<VideoSurface> ConvertTo(const VideoFormat& format, SurfaceMemory memory) const;

  int Width() const;
  int Height() const;
  int Pitch() const;
  VideoFormat Format() const;
  bool IsScreen() const { return !owned_; }

  // The first pixel and the pitch; null when the host refuses.
  void* Lock(int* pitch);
  void Unlock();

  // Source colour keying with a key in the surface's own pixel layout.
  bool SetColorKey(uint32_t key);
  bool ClearColorKey();
  bool HasColorKey() const;
  uint32_t ColorKey() const;

  // Per-pixel (or surface) alpha blending of this surface as a source.
  bool SetAlphaBlending(bool enabled);

  // Draws this surface (or its area) with its colour key and alpha onto the
  // destination at the destination rectangle's left-top (its size is not
  // used); the host clips. False when the host refuses.
  bool BlitTo(const VideoRect* sourceArea, VideoSurface& destination, const VideoRect* destinationArea);
  // Fills the area (null = whole surface) with the nearest colour of the layout.
  bool Fill(const VideoRect* area, uint8_t red, uint8_t green, uint8_t blue);
  // Blits and fills onto this surface change only pixels inside the area
  // (null: the whole surface) from now on.
  void SetClipArea(const VideoRect* area);
  uint32_t MapRgb(uint8_t red, uint8_t green, uint8_t blue) const;
  // The colour of a pixel value of this surface (through its palette where it has one).
  void UnmapRgb(uint32_t pixel, uint8_t& red, uint8_t& green, uint8_t& blue) const;
  // Blits and fills run this program's own loops where they replace slow ones
  // of the host (see BlitKernels); false keeps to the host's, for comparisons.
  static void UseOwnKernels(bool use);

  // Shows the screen's back buffer (the screen only).
  bool Flip();
  // True for a screen that swaps hardware pages on Flip, whose pixels are not
  // what is shown; false for a screen whose pixels are shown by UpdateRects.
  bool FlipsPages() const;
  // Shows these areas of the screen's pixels (the screen only, not for a
  // screen that flips pages); nothing for no areas.
  void UpdateRects(const VideoRect* areas, int count);

 private:
  friend class VideoSystem;
  VideoSurface(SDL_Surface* surface, bool owned) : surface_(surface), owned_(owned) {}
  enum class OwnKernel { KeyedCopy16, AlphaArgbTo565 };
  // A blit through one of the own kernels, clipped as the host clips.
  bool OwnBlit(OwnKernel kernel, const SDL_Rect* sourceArea, VideoSurface& destination,
               const SDL_Rect* destinationArea);

  SDL_Surface* surface_;
  bool owned_;
};

// The host's text for its last failure.
const char* LastVideoError();

}  // namespace Platform
