#pragma once
// Where the program reports a fatal error to the person who started it: the
// caption and the text on standard error.

#include <string>

namespace Platform {

class ErrorOutput {
 public:
  // Writes "<caption>: <text>" (the text's own line end kept, one added when it
  // has none) to standard error and flushes it.
  static void Show(const std::string& caption, const std::string& text);
};

}  // namespace Platform
