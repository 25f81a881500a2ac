/*
 * Turns the extension and the base name of a path into the two integers of a resource key,
 * ignoring ASCII case in both.
 */
#include "QelSDK/src/streams/ResourceKey.h"

namespace Qel {

uint32_t PackTypeCode(std::string_view extension) {
  uint32_t code = 0;
  for (size_t i = 0; i < 4; ++i) {
    unsigned char c = ' ';
    if (i < extension.size()) {
      c = static_cast<unsigned char>(extension[i]);
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    }
    // "PNG" and "png" both give 0x706E6720, the last byte being the padding space.
    code = (code << 8) | c;
  }
  return code;
}

std::string TypeCodeExtension(uint32_t typeCode) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>((typeCode >> shift) & 0xFF);
    if (c == ' ') break;
    text.push_back(c);
  }
  return text;
}

uint32_t HashName(std::string_view name) {
  uint32_t h = 0;
  for (size_t i = name.size(); i-- > 0;) {
    // Runs from the last character to the first: "ab" gives 66, then 65 + 38 * 66 = 2573. The
    // signed cast makes bytes from 0x80 up count as negative on every host, which keeps hashes the
    // same everywhere.
    int c = static_cast<signed char>(name[i]);
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    h = static_cast<uint32_t>(c) + 38u * h;
  }
  return h;
}

}  // namespace Qel
