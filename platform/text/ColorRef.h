#pragma once
// A colour as the device-context functions take it: 0x00BBGGRR (red in the low
// byte, the top byte unused).

#include <cstdint>

namespace Platform {

using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) | (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t ColorRefRed(ColorRef c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t ColorRefGreen(ColorRef c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t ColorRefBlue(ColorRef c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// The 32-bit device-independent pixel of a colour: blue in the lowest byte, then
// green, red, and 0 in the top byte.
constexpr uint32_t ColorRefToPixel(ColorRef c) {
  return (static_cast<uint32_t>(ColorRefRed(c)) << 16) | (static_cast<uint32_t>(ColorRefGreen(c)) << 8) |
         ColorRefBlue(c);
}

}  // namespace Platform
