#pragma once
// The toolkit behind the dialogs: started once, on the first dialog, and the
// keys fed for tests (DialogKeyFeed) delivered to each window it shows.

#include <gtk/gtk.h>

#include <string>

namespace Platform {

class GtkSession {
 public:
  // Starts the toolkit on first use; false when there is no display.
  static bool Start();
  // Delivers the next fed keys, if any, to `window` once it shows.
  static void FeedKeysWhenShown(GtkWidget* window);
  // Windows access keys ("&x", "&&") as the toolkit's mnemonics ("_x", "&").
  static std::string Mnemonic(const std::string& windowsText);
  // Lets the toolkit finish pending work (closing windows) without waiting.
  static void Flush();
};

}  // namespace Platform
