/*
 * Decodes one sequence per round: the lead byte gives the length and the first bits, the trail
 * bytes add six bits each, and the result is stored as one or two UTF-16 units. The first bad
 * sequence ends the loop with -1.
 */
#include "QelSDK/src/text/Utf8ToWide.h"

#include <cstdint>

namespace Qel {

int Utf8ToWide(std::string_view utf8, std::u16string& wide) {
  const size_t zero = utf8.find('\0');
  if (zero != std::string_view::npos) utf8 = utf8.substr(0, zero);

  std::u16string out;
  out.reserve(utf8.size());
  int result = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    size_t length = 0;
    uint32_t c = 0;
    // Limits for the second byte alone; checking them there rejects overlong forms, surrogates and
    // too large values without a test on the finished character.
    uint8_t secondMin = 0x80, secondMax = 0xBF;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
      if (lead == 0xED) secondMax = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
      if (lead == 0xF0) secondMin = 0x90;  // no overlong forms
      if (lead == 0xF4) secondMax = 0x8F;  // nothing above U+10FFFF
    } else {
      result = -1;  // a trail byte, 0xC0, 0xC1 or above 0xF4
      break;
    }
    if (i + length > utf8.size()) {
      result = -1;  // the text ends inside the sequence
      break;
    }
    bool legal = true;
    for (size_t k = 1; k < length; ++k) {
      const auto trail = static_cast<uint8_t>(utf8[i + k]);
      const uint8_t low = k == 1 ? secondMin : 0x80;
      const uint8_t high = k == 1 ? secondMax : 0xBF;
      if (trail < low || trail > high) {
        legal = false;
        break;
      }
      // E2 82 AC runs 0x2, 0x82, 0x20AC.
      c = (c << 6) | (trail & 0x3F);
    }
    // The break above leaves only the inner loop, so the flag carries the failure out.
    if (!legal) {
      result = -1;
      break;
    }
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += length;
  }
  // Also reached after a failure, so old contents never remain in the output.
  wide = std::move(out);
  return result;
}

}  // namespace Qel
