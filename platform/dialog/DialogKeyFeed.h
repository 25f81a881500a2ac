#pragma once
// Typed keys for the next dialog windows, so that tests can drive the real
// dialogs through the keyboard: each entry is the key presses for one window
// (names as the toolkit knows them: "Return", "Escape", "Tab", "Down",
// "space"), delivered one after the other once the window is shown.

#include <string>

namespace Platform {

class DialogKeyFeed {
 public:
  // Adds the keys for the next window that opens after those already fed.
  static void Queue(const std::string& spaceSeparatedKeys);
  static void Clear();
};

}  // namespace Platform
