#include "VideoSystem.h"

#include <SDL.h>
#include <stdlib.h>

namespace Platform {
namespace {

int gUsers = 0;
bool gStartedHere = false;
bool gModeOpen = false;

}  // namespace

void VideoSystem::UseDriver(const char* name) {
  if (name) setenv("SDL_VIDEODRIVER", name, 1);
}

bool VideoSystem::Acquire() {
  if (gUsers == 0) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
      gStartedHere = true;
    }
  }
  ++gUsers;
  return true;
}

void VideoSystem::Release() {
  if (gUsers == 0) return;
  if (--gUsers == 0 && gStartedHere) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gStartedHere = false;
    gModeOpen = false;
  }
}

std::unique_ptr<VideoSurface> VideoSystem::OpenMode(const ModeRequest& request) {
  if (gModeOpen || SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  Uint32 flags = request.hardwareDoubleBuffer ? (SDL_HWSURFACE | SDL_DOUBLEBUF) : SDL_SWSURFACE;
  if (request.fullScreen) flags |= SDL_FULLSCREEN;
  SDL_Surface* screen = SDL_SetVideoMode(request.width, request.height, request.bitsPerPixel, flags);
  if (!screen) return nullptr;
  gModeOpen = true;
  return std::unique_ptr<VideoSurface>(new VideoSurface(screen, false));
}

bool VideoSystem::HasMode() { return gModeOpen; }

void VideoSystem::EndMode() { gModeOpen = false; }

bool VideoSystem::SetGamma(float red, float green, float blue) { return SDL_SetGamma(red, green, blue) != -1; }

bool VideoSystem::SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
  return SDL_SetGammaRamp(red, green, blue) == 0;
}

void VideoSystem::SetCaption(const char* title) { SDL_WM_SetCaption(title, title); }

int VideoSystem::ShowCursor(int toggle) { return SDL_ShowCursor(toggle); }

void VideoSystem::MousePosition(int& x, int& y) {
  x = 0;
  y = 0;
  SDL_GetMouseState(&x, &y);
}

VideoFormat VideoSystem::CurrentFormat() {
  VideoFormat format;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (!info || !info->vfmt) return format;
  format.bitsPerPixel = info->vfmt->BitsPerPixel;
  format.bytesPerPixel = info->vfmt->BytesPerPixel;
  format.redMask = info->vfmt->Rmask;
  format.greenMask = info->vfmt->Gmask;
  format.blueMask = info->vfmt->Bmask;
  format.alphaMask = info->vfmt->Amask;
  return format;
}

}  // namespace Platform
