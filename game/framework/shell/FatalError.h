#pragma once
// A fatal condition of the game (a sprite that cannot be loaded, an invalid
// node id, a duplicate object name...). It is thrown as a text and reaches the
// entry point, which shows it under the caption "Error" and ends the program.
// Bytes of the text that are not printable (names read from a damaged file)
// show as "\xNN".

#include <stdexcept>
#include <string>

#include "base/PrintableText.h"

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& text) : std::runtime_error(Qel::PrintableText(text)) {}

  // Throws the printf-style formatted text.
  [[noreturn]] static void Throw(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
