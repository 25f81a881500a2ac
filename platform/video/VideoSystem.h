#pragma once
// The host's video system (SDL 1.2): the one video mode, gamma, window caption,
// cursor visibility and mouse position.

#include <cstdint>
#include <memory>

#include "VideoFormat.h"
#include "VideoSurface.h"

namespace Platform {

class VideoSystem {
 public:
  // Chooses the host's video driver by name ("dummy" for headless runs); takes
  // effect at the next start of the video system.
  static void UseDriver(const char* name);

  // Starts the video system for one more user; false when it cannot start.
  static bool Acquire();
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

  // Gamma of the screen: the host's factors, else a ramp of 256 entries per channel.
  static bool SetGamma(float red, float green, float blue);
  static bool SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue);

  static void SetCaption(const char* title);
  // Shows (1) or hides (0) the system cursor; the state before.
  static int ShowCursor(int toggle);
  // The mouse position in the window.
  static void MousePosition(int& x, int& y);
  // The layout of the current video surface (or the desktop's before a mode).
  static VideoFormat CurrentFormat();

 private:
  friend class VideoSurface;
  // The screen's wrapper ends the mode when it goes.
  static void EndMode();
};

}  // namespace Platform
