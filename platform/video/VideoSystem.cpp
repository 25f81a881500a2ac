/*
 * Starts and stops SDL's video for several users and opens one screen mode at a time, plain or
 * OpenGL. Acquire and Release count users; the last release quits video if it was started here. A
 * mode needs video running, and shared flags keep the two kinds apart: a plain mode hands out a
 * VideoSurface whose destructor clears the flag, while an OpenGL mode can be ended with
 * CloseOpenGLMode. The functions for presenting part of the back buffer are looked up on first
 * need and forgotten when an OpenGL mode is opened, reopened or closed.
 */
#include "platform/video/VideoSystem.h"

#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {
namespace {

// The window system's libraries keep a few allocations of every connection and
// OpenGL mode until the process ends (SDL's visual descriptions, Xlib's
// locale strings); they are not this program's leaks to report.
class LeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#else
  LeakCheckPause() {}
#endif
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// The window system's copy of a part of the back buffer to the window
// (GLX_MESA_copy_sub_buffer), looked up once per OpenGL mode through SDL, so
// that no window-system header is needed.
struct AreaPresent {
  using CurrentDisplay = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  using CurrentContext = void* (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using ExtensionsOf = const char* (*)(void*, int);
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);

  // Tells a lookup that failed from one not yet made; copy is null in both cases.
  bool looked = false;
  void* display = nullptr;
  unsigned long drawable = 0;
  CopySubBuffer copy = nullptr;
};

AreaPresent gAreaPresent;

constexpr int kGlxScreen = 0x800C;

template <typename Function>
Function GlxFunction(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Marks the lookup as made before anything can fail, so a missing function is not searched for
// again in this mode. The copy pointer is set last, so when it is non-null the display and
// drawable are filled in too.
void LookUpAreaPresent() {
  AreaPresent& area = gAreaPresent;
  area = AreaPresent();
  area.looked = true;
  const auto display = GlxFunction<AreaPresent::CurrentDisplay>("glXGetCurrentDisplay");
  const auto drawable = GlxFunction<AreaPresent::CurrentDrawable>("glXGetCurrentDrawable");
  const auto context = GlxFunction<AreaPresent::CurrentContext>("glXGetCurrentContext");
  const auto queryContext = GlxFunction<AreaPresent::QueryContext>("glXQueryContext");
  const auto extensions = GlxFunction<AreaPresent::ExtensionsOf>("glXQueryExtensionsString");
  const auto copy = GlxFunction<AreaPresent::CopySubBuffer>("glXCopySubBufferMESA");
  if (!display || !drawable || !context || !queryContext || !extensions || !copy) return;
  void* current = display();
  void* currentContext = context();
  if (!current || !currentContext || drawable() == 0) return;
  int screen = 0;
  if (queryContext(current, currentContext, kGlxScreen, &screen) != 0) return;
  const char* names = extensions(current, screen);
  // A non-null address does not prove support, as GLX may hand out stubs for names it does not
  // implement; the extension list decides.
  if (!names || !SDL_strstr(names, "GLX_MESA_copy_sub_buffer")) return;
  area.display = current;
  area.drawable = drawable();
  area.copy = copy;
}

int gUsers = 0;
// Set when Acquire started video itself. Video that was already running is left running by
// Release.
bool gStartedHere = false;
// The driver of the last start ("" before the first).
char gLastDriver[32] = "";

constexpr const char* kWindowSystemDriver = "x11";

// Starts SDL's video. With a display named and no other driver chosen, the
// window system's driver, tried a few times: a display server under load now
// and then drops a new connection while it is being set up, and SDL would
// then take the next driver it has (text-mode output in the terminal). When
// it never starts, or without a display, SDL's own choice.
bool StartVideo() {
  constexpr int kTries = 8;
  const char* display = getenv("DISPLAY");
  const char* chosen = getenv("SDL_VIDEODRIVER");
  const bool unchosen = !chosen || chosen[0] == '\0';
  if (display && display[0] != '\0' && (unchosen || strcmp(chosen, kWindowSystemDriver) == 0)) {
    // SDL reads the variable while it starts, so it is set just for the tries and removed again.
    if (unchosen) setenv("SDL_VIDEODRIVER", kWindowSystemDriver, 1);
    bool started = false;
    for (int attempt = 0; attempt < kTries && !started; ++attempt) started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (unchosen) unsetenv("SDL_VIDEODRIVER");
    // When the environment itself named the driver, its failure is final. Otherwise eight failed
    // tries lead on to SDL's own choice below.
    if (started || !unchosen) return started;
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void NoteRunningDriver() {
  char name[sizeof gLastDriver] = "";
  // Keeps the old name when no driver is running, so ShowsOnDesktop can still answer after video
  // has ended.
  if (SDL_VideoDriverName(name, sizeof name)) memcpy(gLastDriver, name, sizeof gLastDriver);
}
bool gModeOpen = false;
bool gOpenGLMode = false;
bool gMousePinned = false;
int gPinnedX = 0;
int gPinnedY = 0;

// The attributes must be set before SDL_SetVideoMode, which uses them when it creates the context.
// A 16-bit request asks for 5, 6 and 5 bits; any other depth asks for 8 each.
bool SetOpenGLMode(const VideoSystem::ModeRequest& request, int swapInterval) {
  const bool lowColour = request.bitsPerPixel == 16;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, lowColour ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, lowColour ? 6 : 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, lowColour ? 5 : 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, swapInterval);
  Uint32 flags = SDL_OPENGL;
  if (request.fullScreen) flags |= SDL_FULLSCREEN;
  LeakCheckPause pause;
  return SDL_SetVideoMode(request.width, request.height, request.bitsPerPixel, flags) != nullptr;
}

}  // namespace

// Must come before the Acquire that starts video, as SDL reads the variable then. Null leaves the
// environment alone.
void VideoSystem::UseDriver(const char* name) {
  if (name) setenv("SDL_VIDEODRIVER", name, 1);
}

bool VideoSystem::Acquire() {
  if (gUsers == 0) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      if (!StartVideo()) return false;
      gStartedHere = true;
    }
    NoteRunningDriver();
  }
  ++gUsers;
  return true;
}

// Goes by the driver running now, then by the last one noted, and before any start by the
// environment: x11 or no choice, with a display named, means yes.
bool VideoSystem::ShowsOnDesktop() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) NoteRunningDriver();
  if (gLastDriver[0] != '\0') return strcmp(gLastDriver, kWindowSystemDriver) == 0;
  const char* chosen = getenv("SDL_VIDEODRIVER");
  if (chosen && chosen[0] != '\0' && strcmp(chosen, kWindowSystemDriver) != 0) return false;
  const char* display = getenv("DISPLAY");
  return display && display[0] != '\0';
}

void VideoSystem::Release() {
  if (gUsers == 0) return;
  if (--gUsers == 0 && gStartedHere) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gStartedHere = false;
    gModeOpen = false;
    gOpenGLMode = false;
  }
}

bool VideoSystem::AcquireForOpenGL() {
  LeakCheckPause pause;
  bool started = false;
  if (gUsers == 0 && SDL_WasInit(SDL_INIT_VIDEO) == 0 && !getenv("SDL_VIDEODRIVER")) {
    // Unless told otherwise SDL would fall back to console drivers (text-mode
    // or frame-buffer output) that cannot do OpenGL; ask for the window system.
    setenv("SDL_VIDEODRIVER", kWindowSystemDriver, 1);
    // With x11 named in the environment, StartVideo reports failure instead of falling back to
    // another driver.
    started = Acquire();
    unsetenv("SDL_VIDEODRIVER");
  } else {
    started = Acquire();
  }
  if (!started) return false;
  // With an OpenGL mode open the library is already loaded. If loading fails, the claim just made
  // is given back, so false leaves the user count unchanged.
  if (!gOpenGLMode && SDL_GL_LoadLibrary(nullptr) != 0) {
    Release();
    return false;
  }
  return true;
}

bool VideoSystem::OpenOpenGLMode(const ModeRequest& request, int swapInterval) {
  if (gModeOpen || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  // The old display, drawable and function belong to the previous mode, so they go before the new
  // one is set.
  gAreaPresent = AreaPresent();
  if (!SetOpenGLMode(request, swapInterval)) return false;
  gModeOpen = true;
  gOpenGLMode = true;
  return true;
}

bool VideoSystem::ReopenOpenGLMode(const ModeRequest& request, int swapInterval) {
  if (!gOpenGLMode) return false;
  // A refused mode leaves the claim in place, so that a later try may succeed.
  gAreaPresent = AreaPresent();
  return SetOpenGLMode(request, swapInterval);
}

// Clears flags and calls no SDL function: the window remains until another mode replaces it or
// video ends.
void VideoSystem::CloseOpenGLMode() {
  gAreaPresent = AreaPresent();
  if (!gOpenGLMode) return;
  gOpenGLMode = false;
  gModeOpen = false;
}

bool VideoSystem::HasOpenGLMode() { return gOpenGLMode; }

void VideoSystem::SwapOpenGLBuffers() {
  if (gOpenGLMode) SDL_GL_SwapBuffers();
}

bool VideoSystem::CanPresentOpenGLArea() {
  if (!gOpenGLMode) return false;
  if (!gAreaPresent.looked) LookUpAreaPresent();
  return gAreaPresent.copy != nullptr;
}

// False means nothing was presented, so the caller needs another way, such as a full swap. In a
// window 480 rows high, top = 100 and height = 50 give a bottom row of 480 - 100 - 50 = 330.
bool VideoSystem::PresentOpenGLArea(int left, int top, int width, int height) {
  const SDL_Surface* window = SDL_GetVideoSurface();
  if (!CanPresentOpenGLArea() || !window || width <= 0 || height <= 0) return false;
  // The window system counts rows from the bottom.
  gAreaPresent.copy(gAreaPresent.display, gAreaPresent.drawable, left, window->h - top - height, width, height);
  return true;
}

void* VideoSystem::OpenGLProcAddress(const char* name) { return name ? SDL_GL_GetProcAddress(name) : nullptr; }

// The outputs stay zero when video is not running. SDL reports the desktop's size until a mode is
// set and that mode's size afterwards, so the order of calls matters.
void VideoSystem::DesktopMode(int& width, int& height, VideoFormat& format) {
  width = 0;
  height = 0;
  format = VideoFormat();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (!info) return;
  width = info->current_w;
  height = info->current_h;
  format = CurrentFormat();
}

// The surface is made as not owned, because SDL frees the screen itself. Destroying it clears the
// mode flag; while the flag is set a second call returns null.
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

// SDL reads 256 entries from each table; a null table leaves that channel as it is.
bool VideoSystem::SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
  return SDL_SetGammaRamp(red, green, blue) == 0;
}

void VideoSystem::SetCaption(const char* title) { SDL_WM_SetCaption(title, title); }

int VideoSystem::ShowCursor(int toggle) { return SDL_ShowCursor(toggle); }

void VideoSystem::MousePosition(int& x, int& y) {
  if (gMousePinned) {
    x = gPinnedX;
    y = gPinnedY;
    return;
  }
  x = 0;
  y = 0;
  SDL_GetMouseState(&x, &y);
}

void VideoSystem::WarpMouse(int x, int y) {
  // Held to 16 bits because SDL_WarpMouse takes Uint16: 70000 would otherwise wrap to 4464. Done
  // before the pinned case, so both ways keep the same range.
  x = x < 0 ? 0 : (x > 0xFFFF ? 0xFFFF : x);
  y = y < 0 ? 0 : (y > 0xFFFF ? 0xFFFF : y);
  if (gMousePinned) {
    gPinnedX = x;
    gPinnedY = y;
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_GetVideoSurface()) return;
  SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

void VideoSystem::PinMouse(bool pinned) {
  // Pinning starts at 0, 0, but a repeated call keeps the position WarpMouse last set.
  if (pinned && !gMousePinned) {
    gPinnedX = 0;
    gPinnedY = 0;
  }
  gMousePinned = pinned;
}

bool VideoSystem::IsMousePinned() { return gMousePinned; }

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
