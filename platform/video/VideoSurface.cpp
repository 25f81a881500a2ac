/*
 * Wraps SDL 1.2 surfaces and runs some blits and fills through BlitKernels instead of SDL. BlitTo
 * converts its rectangles, tests the two formats and goes either to OwnBlit, which clips, locks,
 * checks the rows and calls the kernel, or to SDL_UpperBlit; Fill makes a similar choice by cell
 * size. The own paths cut to the destination's clip rectangle themselves, since the kernels do no
 * clipping. Surfaces made here are freed by the destructor, while the screen just reports its mode
 * as ended.
 */
#include "platform/video/VideoSurface.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "platform/video/BlitKernels.h"
#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

Uint32 MemoryFlags(SurfaceMemory memory) { return memory == SurfaceMemory::Hardware ? SDL_HWSURFACE : SDL_SWSURFACE; }

// Clamped before the casts, which would otherwise wrap: x = 40000 becomes 32767 rather than
// -25536, and a width of -5 becomes 0 rather than 65531.
SDL_Rect ToSdl(const VideoRect& rect) {
  SDL_Rect out;
  out.x = static_cast<Sint16>(std::clamp(rect.x, -32768, 32767));
  out.y = static_cast<Sint16>(std::clamp(rect.y, -32768, 32767));
  out.w = static_cast<Uint16>(std::clamp(rect.w, 0, 65535));
  out.h = static_cast<Uint16>(std::clamp(rect.h, 0, 65535));
  return out;
}

bool gOwnKernels = true;

// The pixel kernels are compiled without the address sanitizer (checking every pixel
// made them sixteen times slower, most of a sanitizer test run). In a sanitizer build
// the rows a kernel is about to touch are checked here instead, a row at a time; a
// row that leaves its allocation is read at the first bad byte, which the sanitizer
// reports as the overflow it is.
void CheckKernelRows([[maybe_unused]] const uint8_t* first, [[maybe_unused]] ptrdiff_t pitch,
                     [[maybe_unused]] int rowBytes, [[maybe_unused]] int height) {
#if defined(__SANITIZE_ADDRESS__)
  for (int row = 0; row < height; ++row) {
    auto* start = const_cast<uint8_t*>(first + row * pitch);
    // The call gives the first poisoned address of the row, or null. The volatile read cannot be
    // optimised away, so the report comes from this spot.
    if (void* bad = __asan_region_is_poisoned(start, static_cast<size_t>(rowBytes))) {
      [[maybe_unused]] const uint8_t value = *static_cast<const volatile uint8_t*>(bad);
    }
  }
#endif
}

// The host's clipping of a blit (source area to the source, destination to its
// clip rectangle): the source area to copy and the destination's left-top;
// false when nothing is left.
bool ClipBlit(const SDL_Surface* source, const SDL_Rect* sourceArea, const SDL_Surface* destination,
              const SDL_Rect* destinationArea, SDL_Rect& from, int& toX, int& toY) {
  int x = 0, y = 0, w = source->w, h = source->h;
  toX = destinationArea ? destinationArea->x : 0;
  toY = destinationArea ? destinationArea->y : 0;
  if (sourceArea) {
    x = sourceArea->x;
    w = sourceArea->w;
    // A source area that starts left of the surface loses that part, and the target moves by as
    // much so the rest lands where it would have: x = -3, w = 10, toX = 5 becomes x = 0, w = 7,
    // toX = 8.
    if (x < 0) {
      w += x;
      toX -= x;
      x = 0;
    }
    w = std::min(w, source->w - x);
    y = sourceArea->y;
    h = sourceArea->h;
    if (y < 0) {
      h += y;
      toY -= y;
      y = 0;
    }
    h = std::min(h, source->h - y);
  }
  const SDL_Rect& clip = destination->clip_rect;
  if (const int dx = clip.x - toX; dx > 0) {
    w -= dx;
    toX += dx;
    x += dx;
  }
  // The right side loses just width: toX = 600 and w = 100 in a clip of 0 to 640 overhang by 60,
  // which leaves 40.
  if (const int dx = toX + w - clip.x - clip.w; dx > 0) w -= dx;
  if (const int dy = clip.y - toY; dy > 0) {
    h -= dy;
    toY += dy;
    y += dy;
  }
  if (const int dy = toY + h - clip.y - clip.h; dy > 0) h -= dy;
  // Tested once, after the cuts, because an area wholly outside the source or the clip brings the
  // size to zero or below.
  if (w <= 0 || h <= 0) return false;
  from.x = static_cast<Sint16>(x);
  from.y = static_cast<Sint16>(y);
  from.w = static_cast<Uint16>(w);
  from.h = static_cast<Uint16>(h);
  return true;
}

// A colour-keyed copy between 16-bit surfaces of one layout, which the host
// runs one pixel at a time.
bool IsKeyedCopy16(const SDL_Surface* source, const SDL_Surface* destination) {
  const SDL_PixelFormat* s = source->format;
  const SDL_PixelFormat* d = destination->format;
  // The equality demands the key flag and forbids alpha and RLE, whose pixels SDL may hold
  // encoded. The masks must match because cells are copied unconverted, and a surface copied onto
  // itself is left to SDL, since the kernel walks forward without regard to overlap.
  return (source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) == SDL_SRCCOLORKEY &&
         (destination->flags & SDL_RLEACCEL) == 0 && s->BytesPerPixel == 2 && d->BytesPerPixel == 2 &&
         s->Rmask == d->Rmask && s->Gmask == d->Gmask && s->Bmask == d->Bmask && s->Amask == d->Amask &&
         s->Rmask != 0 && source != destination;
}

// Per-pixel alpha from A8R8G8B8 onto R5G6B5, which the host blends one pixel
// at a time (any colour key of the source is not used).
bool IsAlphaArgbTo565(const SDL_Surface* source, const SDL_Surface* destination) {
  const SDL_PixelFormat* s = source->format;
  const SDL_PixelFormat* d = destination->format;
  // The masks are compared exactly because the kernel has the shifts of these two layouts built
  // in.
  return (source->flags & (SDL_SRCALPHA | SDL_RLEACCEL)) == SDL_SRCALPHA && (destination->flags & SDL_RLEACCEL) == 0 &&
         s->BytesPerPixel == 4 && s->Amask == 0xFF000000u && s->Rmask == 0x00FF0000u && s->Gmask == 0x0000FF00u &&
         s->Bmask == 0x000000FFu && d->BytesPerPixel == 2 && d->Rmask == 0xF800u && d->Gmask == 0x07E0u &&
         d->Bmask == 0x001Fu && d->Amask == 0;
}

}  // namespace

void VideoSurface::UseOwnKernels(bool use) { gOwnKernels = use; }

// SDL owns the screen surface, so it must not be freed here. EndMode clears the mode flag, which
// lets OpenMode succeed again; it closes no window.
VideoSurface::~VideoSurface() {
  if (owned_) {
    SDL_FreeSurface(surface_);
  } else {
    VideoSystem::EndMode();
  }
}

std::unique_ptr<VideoSurface> VideoSurface::Create(SurfaceMemory memory, int width, int height, int bitsPerPixel,
                                                   uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                                   uint32_t alphaMask) {
  if (width < 0 || height < 0) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurface(MemoryFlags(memory), width, height, bitsPerPixel, redMask, greenMask, blueMask, alphaMask);
  if (!surface) return nullptr;
  return std::unique_ptr<VideoSurface>(new VideoSurface(surface, true));
}

std::unique_ptr<VideoSurface> VideoSurface::CopyOfPixels(SurfaceMemory memory, const void* pixels, int width,
                                                         int height, int bitsPerPixel, int pitch, uint32_t redMask,
                                                         uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask) {
  if (!pixels || width < 0 || height < 0 || pitch < 0) return nullptr;
  // The host only reads the pixels of the temporary view while converting.
  SDL_Surface* view = SDL_CreateRGBSurfaceFrom(const_cast<void*>(pixels), width, height, bitsPerPixel, pitch, redMask,
                                               greenMask, blueMask, alphaMask);
  if (!view) return nullptr;
  // Copy the alpha channel as it is rather than blending it.
  SDL_SetAlpha(view, 0, 255);
  // Converting to the view's own format makes a copy with memory of its own, so the caller may
  // free the pixels afterwards. Freeing the view leaves them alone, as SDL did not allocate them.
  SDL_Surface* copy = SDL_ConvertSurface(view, view->format, MemoryFlags(memory));
  SDL_FreeSurface(view);
  if (!copy) return nullptr;
  return std::unique_ptr<VideoSurface>(new VideoSurface(copy, true));
}

std::unique_ptr<VideoSurface> VideoSurface::ConvertTo(const VideoFormat& format, SurfaceMemory memory) const {
  // SDL_ConvertSurface wants a pixel format, and a surface of one pixel is a cheap way to have SDL
  // build one from the masks. It can go once the copy exists.
  SDL_Surface* layout = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, format.bitsPerPixel, format.redMask, format.greenMask,
                                             format.blueMask, format.alphaMask);
  if (!layout) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurface(surface_, layout->format, MemoryFlags(memory));
  SDL_FreeSurface(layout);
  if (!copy) return nullptr;
  return std::unique_ptr<VideoSurface>(new VideoSurface(copy, true));
}

int VideoSurface::Width() const { return surface_->w; }
int VideoSurface::Height() const { return surface_->h; }
int VideoSurface::Pitch() const { return surface_->pitch; }

VideoFormat VideoSurface::Format() const {
  const SDL_PixelFormat* f = surface_->format;
  VideoFormat format;
  format.bitsPerPixel = f->BitsPerPixel;
  format.bytesPerPixel = f->BytesPerPixel;
  format.redMask = f->Rmask;
  format.greenMask = f->Gmask;
  format.blueMask = f->Bmask;
  format.alphaMask = f->Amask;
  return format;
}

// Each successful call needs its Unlock: until then OwnBlit refuses this surface. On failure the
// caller's pitch is left as it was.
void* VideoSurface::Lock(int* pitch) {
  if (SDL_LockSurface(surface_) != 0) return nullptr;
  if (pitch) *pitch = surface_->pitch;
  return surface_->pixels;
}

void VideoSurface::Unlock() { SDL_UnlockSurface(surface_); }

bool VideoSurface::SetColorKey(uint32_t key) { return SDL_SetColorKey(surface_, SDL_SRCCOLORKEY, key) == 0; }

bool VideoSurface::ClearColorKey() { return SDL_SetColorKey(surface_, 0, 0) == 0; }

bool VideoSurface::HasColorKey() const { return (surface_->flags & SDL_SRCCOLORKEY) != 0; }

uint32_t VideoSurface::ColorKey() const { return surface_->format->colorkey; }

bool VideoSurface::SetAlphaBlending(bool enabled) {
  // The flag set here also steers BlitTo: on, it opens the ARGB kernel to the surface; off, the
  // keyed one. The surface-wide alpha stays opaque, so a format with an alpha channel is blended
  // by its pixels alone.
  return SDL_SetAlpha(surface_, enabled ? SDL_SRCALPHA : 0, SDL_ALPHA_OPAQUE) == 0;
}

bool VideoSurface::BlitTo(const VideoRect* sourceArea, VideoSurface& destination, const VideoRect* destinationArea) {
  SDL_Rect source;
  SDL_Rect target;
  if (sourceArea) source = ToSdl(*sourceArea);
  if (destinationArea) target = ToSdl(*destinationArea);
  if (gOwnKernels) {
    if (IsKeyedCopy16(surface_, destination.surface_)) {
      return OwnBlit(OwnKernel::KeyedCopy16, sourceArea ? &source : nullptr, destination,
                     destinationArea ? &target : nullptr);
    }
    if (IsAlphaArgbTo565(surface_, destination.surface_)) {
      return OwnBlit(OwnKernel::AlphaArgbTo565, sourceArea ? &source : nullptr, destination,
                     destinationArea ? &target : nullptr);
    }
  }
  return SDL_UpperBlit(surface_, sourceArea ? &source : nullptr, destination.surface_,
                       destinationArea ? &target : nullptr) == 0;
}

bool VideoSurface::OwnBlit(OwnKernel kernel, const SDL_Rect* sourceArea, VideoSurface& destination,
                           const SDL_Rect* destinationArea) {
  SDL_Surface* to = destination.surface_;
  // The host refuses blits between surfaces its users hold locked.
  if (surface_->locked || to->locked) return false;
  SDL_Rect from;
  int toX = 0, toY = 0;
  // A blit clipped away entirely counts as done, not as refused.
  if (!ClipBlit(surface_, sourceArea, to, destinationArea, from, toX, toY)) return true;
  // The pixel pointers are read after both locks, because locking may be what makes them valid. If
  // the second lock fails, the first is given back.
  if (SDL_LockSurface(surface_) != 0) return false;
  if (SDL_LockSurface(to) != 0) {
    SDL_UnlockSurface(surface_);
    return false;
  }
  const auto* in = static_cast<const uint8_t*>(surface_->pixels) + from.y * surface_->pitch +
                   from.x * surface_->format->BytesPerPixel;
  auto* out = static_cast<uint8_t*>(to->pixels) + toY * to->pitch + toX * to->format->BytesPerPixel;
  CheckKernelRows(in, surface_->pitch, from.w * surface_->format->BytesPerPixel, from.h);
  CheckKernelRows(out, to->pitch, from.w * to->format->BytesPerPixel, from.h);
  if (kernel == OwnKernel::KeyedCopy16) {
    // Alpha bits are removed from the key as well as from the pixels: with an alpha mask of
    // 0x8000, key 0xFC1F becomes 0x7C1F. Left in, they would keep KeyedRows from finding a match.
    const uint32_t colourMask = ~surface_->format->Amask;
    BlitKernels::KeyedCopy16(in, surface_->pitch, out, to->pitch, from.w, from.h, static_cast<uint16_t>(colourMask),
                             static_cast<uint16_t>(surface_->format->colorkey & colourMask));
  } else {
    BlitKernels::AlphaArgbTo565(in, surface_->pitch, out, to->pitch, from.w, from.h);
  }
  SDL_UnlockSurface(to);
  SDL_UnlockSurface(surface_);
  return true;
}

bool VideoSurface::Fill(const VideoRect* area, uint8_t red, uint8_t green, uint8_t blue) {
  SDL_Rect rect;
  if (area) rect = ToSdl(*area);
  const Uint32 value = MapRgb(red, green, blue);
  const int bytes = surface_->format->BytesPerPixel;
  // The kernels know cells of two and four bytes; other sizes go to SDL.
  if (!gOwnKernels || (bytes != 2 && bytes != 4)) return SDL_FillRect(surface_, area ? &rect : nullptr, value) == 0;
  // The host's fill: the area within the clip rectangle.
  const SDL_Rect& clip = surface_->clip_rect;
  // Right and bottom are exclusive. A clip of 0 to 640 and an area at x = 600 of width 100 meet in
  // 600 to 640, so 40 cells are filled in a row.
  int left = clip.x, top = clip.y, right = clip.x + clip.w, bottom = clip.y + clip.h;
  if (area) {
    left = std::max(left, static_cast<int>(rect.x));
    top = std::max(top, static_cast<int>(rect.y));
    right = std::min(right, rect.x + rect.w);
    bottom = std::min(bottom, rect.y + rect.h);
  }
  if (right <= left || bottom <= top) return true;
  if (SDL_LockSurface(surface_) != 0) return false;
  auto* first = static_cast<uint8_t*>(surface_->pixels) + top * surface_->pitch + left * bytes;
  CheckKernelRows(first, surface_->pitch, (right - left) * bytes, bottom - top);
  if (bytes == 2) {
    BlitKernels::Fill16(first, surface_->pitch, right - left, bottom - top, static_cast<uint16_t>(value));
  } else {
    BlitKernels::Fill32(first, surface_->pitch, right - left, bottom - top, value);
  }
  SDL_UnlockSurface(surface_);
  return true;
}

// SDL cuts the clip rectangle to the surface's bounds, and null resets it to the whole surface.
// ClipBlit and Fill rely on this: it is what keeps their destination rows inside the pixels.
void VideoSurface::SetClipArea(const VideoRect* area) {
  SDL_Rect rect;
  if (area) rect = ToSdl(*area);
  SDL_SetClipRect(surface_, area ? &rect : nullptr);
}

uint32_t VideoSurface::MapRgb(uint8_t red, uint8_t green, uint8_t blue) const {
  return SDL_MapRGB(surface_->format, red, green, blue);
}

void VideoSurface::UnmapRgb(uint32_t pixel, uint8_t& red, uint8_t& green, uint8_t& blue) const {
  SDL_GetRGB(pixel, surface_->format, &red, &green, &blue);
}

bool VideoSurface::Flip() { return SDL_Flip(surface_) == 0; }

bool VideoSurface::FlipsPages() const {
  constexpr Uint32 kPaged = SDL_HWSURFACE | SDL_DOUBLEBUF;
  return (surface_->flags & kPaged) == kPaged;
}

void VideoSurface::UpdateRects(const VideoRect* areas, int count) {
  if (!areas || count <= 0) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(static_cast<size_t>(count));
  // SDL takes an array of its own rectangle type and does not clip them, so the areas must lie
  // within the screen.
  for (int i = 0; i < count; ++i) rects.push_back(ToSdl(areas[i]));
  SDL_UpdateRects(surface_, count, rects.data());
}

// The text sits in SDL's own buffer and a later failure overwrites it, so copy it to keep it.
const char* LastVideoError() { return SDL_GetError(); }

}  // namespace Platform
