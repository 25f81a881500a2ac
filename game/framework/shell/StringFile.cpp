/*
 * Finds the window title in the string file by decoding its bytes and taking the first usable
 * line.
 */
#include "game/framework/shell/StringFile.h"

#include <vector>

#include "QelSDK/src/text/CodePage.h"

std::string WindowTitleFromBytes(std::span<const uint8_t> bytes) {
  const Qel::DecodedText decoded = Qel::DecodeUnicodeTextFile(bytes);
  for (const std::u16string_view line : Qel::SplitTextFileLines(decoded)) {
    // Testing for an empty line first keeps front() valid.
    if (line.empty() || line.front() == u';' || line.front() == u'[') continue;
    std::string title = Qel::Utf16ToCp1252(line);
    // The cut comes after the conversion, so it counts code-page bytes, not UTF-16 units.
    if (title.size() > kMaxWindowTitleLength) title.resize(kMaxWindowTitleLength);
    return title;
  }
  return {};
}

std::string LoadWindowTitle(const Qel::StreamPtr& stream) {
  if (!stream) return {};
  const std::vector<uint8_t> bytes = Qel::ReadToEnd(*stream);
  return WindowTitleFromBytes(bytes);
}
