/*
 * Measures the formatted message first, then writes it into a buffer of that size and throws it.
 */
#include "game/framework/shell/FatalError.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void FatalError::Throw(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring consumes its argument list, so args stays unread for the second pass.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  // A formatting error (negative length) still throws, with empty text.
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  throw FatalError(text);
}
