// The window's own pixels, read from the window system (X11) rather than from
// OpenGL: what a person sees, whatever part of the back buffer was copied there.
// Apart from VideoSystem.cpp because the window system's headers define many
// short names (None, Status, Bool) that the other sources must not see.

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Where a channel's mask starts and how many bits it holds.
struct ChannelBits {
  int shift = 0;
  int bits = 0;
};

ChannelBits BitsOf(unsigned long mask) {
  ChannelBits channel;
  if (mask == 0) return channel;
  while (((mask >> channel.shift) & 1) == 0) ++channel.shift;
  while (((mask >> (channel.shift + channel.bits)) & 1) != 0) ++channel.bits;
  return channel;
}

// A channel of `bits` bits widened to 8.
uint8_t Widen(unsigned long pixel, ChannelBits channel) {
  if (channel.bits == 0) return 0;
  const unsigned long value = (pixel >> channel.shift) & ((1ul << channel.bits) - 1);
  if (channel.bits >= 8) return static_cast<uint8_t>(value >> (channel.bits - 8));
  return static_cast<uint8_t>((value * 255 + ((1ul << channel.bits) - 1) / 2) / ((1ul << channel.bits) - 1));
}
#endif

}  // namespace

std::vector<uint8_t> VideoSystem::ReadWindowPixels(int& width, int& height) {
  width = height = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  const SDL_Surface* screen = SDL_GetVideoSurface();
  if (!screen || screen->w <= 0 || screen->h <= 0) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.window;
  if (!display || window == 0) return {};
  info.info.x11.lock_func();
  // Whatever was sent to the window before is drawn before it is read.
  XSync(display, False);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(screen->w), static_cast<unsigned>(screen->h),
                            AllPlanes, ZPixmap);
  info.info.x11.unlock_func();
  if (!image) return {};
  const ChannelBits red = BitsOf(image->red_mask);
  const ChannelBits green = BitsOf(image->green_mask);
  const ChannelBits blue = BitsOf(image->blue_mask);
  std::vector<uint8_t> rgb;
  if (red.bits > 0 && green.bits > 0 && blue.bits > 0) {
    rgb.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        *out++ = Widen(pixel, red);
        *out++ = Widen(pixel, green);
        *out++ = Widen(pixel, blue);
      }
    }
    width = image->width;
    height = image->height;
  }
  XDestroyImage(image);
  return rgb;
#else
  return {};
#endif
}

}  // namespace Platform
