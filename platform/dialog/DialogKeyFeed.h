#pragma once
// Typed keys for the next dialog windows, so that tests can drive the real
// dialogs through the keyboard: each entry is the key presses for one window
// (names as the toolkit knows them: "Return", "Escape", "Tab", "Down",
// "space"), delivered one after the other once the window is shown. What
// each such window showed is kept for the test to read.

#include <string>
#include <vector>

namespace Platform {

class DialogKeyFeed {
 public:
  // Adds the keys for the next window that opens after those already fed.
  static void Queue(const std::string& spaceSeparatedKeys);
  // Forgets the keys not yet taken and the windows shown.
  static void Clear();

  // A window that took fed keys, as it showed: its title and the texts of its
  // labels (its buttons' included), in the order of its widgets.
  struct ShownWindow {
    std::string title;
    std::vector<std::string> texts;
  };
  // The windows shown since the last call, oldest first.
  static std::vector<ShownWindow> TakeShownWindows();
};

}  // namespace Platform
