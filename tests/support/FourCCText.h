#pragma once
// Four-character codes as tests use them: the text resource type, and a code written back as its text.

#include <cstdint>
#include <string>

#include "QelSDK/src/foundation/FourCC.h"

namespace QelTest {

inline constexpr uint32_t kTxt = Qel::FourCC("txt ");

// The code's four characters, the most significant byte first.
inline std::string CodeText(uint32_t code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i) text[static_cast<size_t>(i)] = static_cast<char>(code >> (24 - 8 * i));
  return text;
}

}  // namespace QelTest
