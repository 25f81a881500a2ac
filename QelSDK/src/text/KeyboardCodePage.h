#pragma once
// The code page that every text output goes through: the ANSI code page of the
// keyboard layout, which on this platform is always Windows-1252 (Western).

#include <cstddef>
#include <string>
#include <string_view>

namespace Qel {

// The code page number (1252), read again on every call and kept in one global.
int GetKeyboardCodePage();

// The font character set of that code page (0, the Western set, for 1252).
int GetKeyboardCharset();

// UTF-16 characters in the keyboard code page, one byte per character; a
// character the code page lacks becomes "?". Surrogate halves count as one
// character each.
std::string WideToKeyboardAnsi(const char16_t* text, size_t count);

// One UTF-16 character as it comes back from the keyboard code page: itself,
// or "?" when the code page lacks it.
char16_t ThroughKeyboardCodePage(char16_t c);

// Bytes of the keyboard code page back to UTF-16; the five unassigned bytes of
// Windows-1252 keep their value.
std::u16string KeyboardAnsiToWide(std::string_view text);

}  // namespace Qel
