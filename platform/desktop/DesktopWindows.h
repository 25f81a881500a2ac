#pragma once
// The windows that other programs show on the X display that DISPLAY names, as
// a test sees them, and keys typed into one of them as a person would type
// them. Each call opens a connection of its own and closes it again.

#include <string>
#include <vector>

namespace Platform {

class DesktopWindows {
 public:
  struct Window {
    unsigned long id = 0;
    std::string title;
    // The process that shows it (0 when the window does not say).
    long processId = 0;
  };

  // The windows that show and carry a title (top-level windows, or those a
  // window manager framed); empty without a display.
  static std::vector<Window> List();
  // Gives the window the keyboard focus and presses and releases the key (a
  // key name as X knows it: "Return", "Escape", "space") through the window
  // system's test extension; false without a display, the window, the key or
  // the extension.
  static bool TypeKey(unsigned long window, const std::string& keyName);
};

}  // namespace Platform
