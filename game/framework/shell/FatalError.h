#pragma once
// A fatal condition of the game (a sprite that cannot be loaded, an invalid
// node id, a duplicate object name...). It is thrown as a text and reaches the
// entry point, which shows it under the caption "Error" and ends the program.

#include <stdexcept>
#include <string>

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& text) : std::runtime_error(text) {}

  // Throws the printf-style formatted text.
  [[noreturn]] static void Throw(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
