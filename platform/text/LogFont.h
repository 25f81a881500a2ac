#pragma once
// The description of a font to create: the fields of the Windows logical font
// record. Height follows its convention: negative = character height (the em
// size in pixels), positive = cell height (ascent + descent), 0 = a default size.

#include <array>
#include <cstdint>
#include <string_view>

namespace Platform {

struct LogFont {
  static constexpr size_t kFaceNameSize = 32;  // including the terminating zero

  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;  // 0 = default (400), 400 normal, 700 bold
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::array<char, kFaceNameSize> faceName{};

  // Stores the name cut at its first zero byte and to kFaceNameSize - 1 bytes.
  void SetFaceName(std::string_view name);
  std::string_view GetFaceName() const;

  // Every field equal; face names compared as strings.
  friend bool operator==(const LogFont& a, const LogFont& b);
};

}  // namespace Platform
