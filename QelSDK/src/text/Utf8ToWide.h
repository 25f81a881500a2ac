#pragma once
// Strict UTF-8 to UTF-16 conversion of the text that text boxes are given.

#include <string>
#include <string_view>

namespace Qel {

// Converts `utf8` up to its first zero byte. Sequences are 1 to 4 bytes, with no
// overlong forms, no encoded surrogates and nothing above U+10FFFF; characters
// above U+FFFF become surrogate pairs. Returns 0, or -1 when an illegal or
// unfinished sequence occurs; `wide` then holds the characters before it.
int Utf8ToWide(std::string_view utf8, std::u16string& wide);

}  // namespace Qel
