#pragma once
// A modal message box with an error icon and an OK button.

#include <string>

namespace Platform {

// Shows the box (UTF-8 texts) and returns when it is closed; false when there is
// no display to show it on.
bool ShowErrorMessageBox(const std::string& text, const std::string& caption);

}  // namespace Platform
