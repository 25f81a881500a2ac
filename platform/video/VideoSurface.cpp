#include "platform/video/VideoSurface.h"

#include <SDL.h>

#include <algorithm>

#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

Uint32 MemoryFlags(SurfaceMemory memory) { return memory == SurfaceMemory::Hardware ? SDL_HWSURFACE : SDL_SWSURFACE; }

SDL_Rect ToSdl(const VideoRect& rect) {
  SDL_Rect out;
  out.x = static_cast<Sint16>(std::clamp(rect.x, -32768, 32767));
  out.y = static_cast<Sint16>(std::clamp(rect.y, -32768, 32767));
  out.w = static_cast<Uint16>(std::clamp(rect.w, 0, 65535));
  out.h = static_cast<Uint16>(std::clamp(rect.h, 0, 65535));
  return out;
}

}  // namespace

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
  SDL_Surface* view = SDL_CreateRGBSurfaceFrom(const_cast<void*>(pixels), width, height, bitsPerPixel, pitch,
                                               redMask, greenMask, blueMask, alphaMask);
  if (!view) return nullptr;
  // Copy the alpha channel as it is rather than blending it.
  SDL_SetAlpha(view, 0, 255);
  SDL_Surface* copy = SDL_ConvertSurface(view, view->format, MemoryFlags(memory));
  SDL_FreeSurface(view);
  if (!copy) return nullptr;
  return std::unique_ptr<VideoSurface>(new VideoSurface(copy, true));
}

std::unique_ptr<VideoSurface> VideoSurface::ConvertTo(const VideoFormat& format, SurfaceMemory memory) const {
  SDL_Surface* layout = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, format.bitsPerPixel, format.redMask,
                                             format.greenMask, format.blueMask, format.alphaMask);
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
  return SDL_SetAlpha(surface_, enabled ? SDL_SRCALPHA : 0, SDL_ALPHA_OPAQUE) == 0;
}

bool VideoSurface::HasAlphaBlending() const { return (surface_->flags & SDL_SRCALPHA) != 0; }

bool VideoSurface::BlitTo(const VideoRect* sourceArea, VideoSurface& destination, const VideoRect* destinationArea) {
  SDL_Rect source;
  SDL_Rect target;
  if (sourceArea) source = ToSdl(*sourceArea);
  if (destinationArea) target = ToSdl(*destinationArea);
  return SDL_UpperBlit(surface_, sourceArea ? &source : nullptr, destination.surface_,
                       destinationArea ? &target : nullptr) == 0;
}

bool VideoSurface::Fill(const VideoRect* area, uint8_t red, uint8_t green, uint8_t blue) {
  SDL_Rect rect;
  if (area) rect = ToSdl(*area);
  return SDL_FillRect(surface_, area ? &rect : nullptr, MapRgb(red, green, blue)) == 0;
}

uint32_t VideoSurface::MapRgb(uint8_t red, uint8_t green, uint8_t blue) const {
  return SDL_MapRGB(surface_->format, red, green, blue);
}

void VideoSurface::UnmapRgb(uint32_t pixel, uint8_t& red, uint8_t& green, uint8_t& blue) const {
  SDL_GetRGB(pixel, surface_->format, &red, &green, &blue);
}

bool VideoSurface::Flip() { return SDL_Flip(surface_) == 0; }

const char* LastVideoError() { return SDL_GetError(); }

}  // namespace Platform
