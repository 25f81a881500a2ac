#pragma once
// The host's video system (SDL 1.2): the one video mode, gamma, window caption,
// cursor visibility and mouse position.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/VideoFormat.h"
#include "platform/video/VideoSurface.h"

namespace Platform {

class VideoSystem {
 public:
  // Chooses the host's video driver by name ("dummy" for headless runs); takes
  // effect at the next start of the video system.
  static void UseDriver(const char* name);

  // Starts the video system for one more user; false when it cannot start.
  static bool Acquire();
  // Whether the game's window is, or would be, on the desktop's window system
  // (X11), before a person: decided by the driver that runs, else by the one
  // that ran last, else by the one a start would take (SDL_VIDEODRIVER, or the
  // window system when DISPLAY names a display). False on a headless driver
  // ("dummy") and without a display.
  static bool ShowsOnDesktop();
  // One user less; the last one shuts the video system down.
  static void Release();

  struct ModeRequest {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool hardwareDoubleBuffer = false;
    bool fullScreen = false;
  };
  // Opens the video mode; the screen surface, or null when the mode is not
  // available or a mode is already open. The mode ends with the screen.
  static std::unique_ptr<VideoSurface> OpenMode(const ModeRequest& request);
  static bool HasMode();

  // Like Acquire, for a user that draws with OpenGL: when no driver was chosen
  // the windowing driver is preferred over the console ones, and the answer is
  // false (and nothing acquired) when the running driver cannot do OpenGL.
  static bool AcquireForOpenGL();
  // Opens the video mode as an OpenGL window whose context is current on the
  // calling thread (16 bits per pixel ask for 5-6-5 colour, anything else for
  // 8-8-8); false when the mode is not available or another mode is open.
  // `swapInterval` 0 presents at once, 1 waits for the display's refresh.
  static bool OpenOpenGLMode(const ModeRequest& request, int swapInterval);
  // Sets the OpenGL mode again (the context may be made anew); false when the
  // host refuses, in which case the mode stays claimed for another try.
  static bool ReopenOpenGLMode(const ModeRequest& request, int swapInterval);
  // The OpenGL mode ends (the window stays until the video system stops).
  static void CloseOpenGLMode();
  static bool HasOpenGLMode();
  static void SwapOpenGLBuffers();
  // Whether the OpenGL window can show a part of its back buffer by copying
  // it to the window (the back buffer keeps its pixels), as Mesa's drivers
  // can; false elsewhere and without an OpenGL mode.
  static bool CanPresentOpenGLArea();
  // Copies that area of the back buffer (window pixels, origin top-left) to
  // the window; false when the driver cannot (nothing shown then).
  static bool PresentOpenGLArea(int left, int top, int width, int height);
  // What the window shows now, read from the window system (not from OpenGL),
  // as rows of red, green and blue bytes from the top-left; empty without a
  // window the system lets read (no mode open, or a driver other than X11).
  static std::vector<uint8_t> ReadWindowPixels(int& width, int& height);
  // The address of an OpenGL function of the current driver, or null.
  static void* OpenGLProcAddress(const char* name);
  // The desktop's size and layout (0 and an empty layout before the video
  // system runs).
  static void DesktopMode(int& width, int& height, VideoFormat& format);

  // Gamma of the screen: the host's factors, else a ramp of 256 entries per channel.
  static bool SetGamma(float red, float green, float blue);
  static bool SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue);

  static void SetCaption(const char* title);
  // Shows (1) or hides (0) the system cursor; the state before.
  static int ShowCursor(int toggle);
  // The mouse position in the window.
  static void MousePosition(int& x, int& y);
  // Moves the mouse position (in window pixels); nothing before a mode is open
  // unless the mouse is pinned.
  static void WarpMouse(int x, int y);
  // While pinned, the mouse position is only what WarpMouse sets (from (0, 0)):
  // the host's pointer is neither read nor moved, so that a driven game on a
  // display shared with other programs sees only its own mouse.
  static void PinMouse(bool pinned);
  static bool IsMousePinned();
  // The layout of the current video surface (or the desktop's before a mode).
  static VideoFormat CurrentFormat();

 private:
  friend class VideoSurface;
  // The screen's wrapper ends the mode when it goes.
  static void EndMode();
};

}  // namespace Platform
