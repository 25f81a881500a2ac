#pragma once
// Four-character codes: resource types ("txt ", "qela") and observer messages
// ("anim", "ende"). The first character stands in the most significant byte.

#include <cstdint>

namespace Qel {

// A four-character code written as text, e.g. FourCC("txt ").
constexpr uint32_t FourCC(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
         uint32_t(uint8_t(code[3]));
}

}  // namespace Qel
