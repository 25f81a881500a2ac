#pragma once
// The configuration program's window: one modal dialog with the graphics detail
// (three radio buttons, each with a description) in one group box and the music
// playback choice (a check box with a description) in another, OK (the default
// button) and Cancel. Enter presses the default button (or the focused push
// button), Escape and closing the window cancel.
//
// Texts are UTF-8; a "&" marks the next character as the control's access key
// ("&&" is a plain "&").

#include <string>

namespace Platform {

struct ConfigDialogContent {
  std::string title;
  std::string graphicsBox;
  std::string high;
  std::string highDescription;
  std::string medium;
  std::string mediumDescription;
  std::string low;
  std::string lowDescription;
  std::string musicBox;
  std::string musicStream;
  std::string musicDescription;
  std::string ok;
  std::string cancel;
  int graphicsChoice = 0;  // 0 high, 1 medium, 2 low; anything else selects none
  bool musicChecked = false;
};

enum class DialogResult {
  kOk,
  kCancel,
  kUnavailable,  // no display to show it on
};

struct ConfigDialogOutcome {
  DialogResult result = DialogResult::kUnavailable;
  int graphicsChoice = -1;  // the selected radio button, -1 for none
  bool musicChecked = false;
};

class ConfigDialogView {
 public:
  // Shows the dialog and returns when it is closed.
  static ConfigDialogOutcome Run(const ConfigDialogContent& content);
};

}  // namespace Platform
