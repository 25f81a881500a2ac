/*
 * Turns the text file into two parallel lists, keys and values, where the same index belongs to
 * the same entry. Loading empties both lists first, then parses the whole file from memory.
 * Lookups scan from the front, and the number lookup is built on the string lookup.
 */
#include "config/CTextTable.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/text/CodePage.h"
#include "config/FileBytes.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool CTextTable::Load(const std::string& fileName, const ErrorReporter& report, const std::string& folder) {
  keys_.clear();
  values_.clear();
  const auto bytes = LoadFileBytes(folder + "/" + fileName);
  if (!bytes) {
    if (report) report("Error: Can't open config file " + fileName, "Error");
    return false;
  }
  Parse(*bytes);
  return true;
}

void CTextTable::Parse(std::span<const uint8_t> bytes) {
  const Qel::DecodedText decoded = Qel::DecodeUnicodeTextFile(bytes);
  for (const std::u16string_view line : Qel::SplitTextFileLines(decoded)) {
    if (line.empty() || line.front() == u';' || line.front() == u'[') continue;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) continue;
    std::string key;
    // Keeps the low byte of each UTF-16 unit, which leaves ASCII keys unchanged.
    for (char16_t c : line.substr(0, equals)) key.push_back(static_cast<char>(c & 0xFF));
    std::string value = Qel::Utf16ToCp1252(line.substr(equals + 1));
    // Cut before trimming, so blanks after the "=" count towards the 255 bytes.
    if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
    keys_.emplace_back(TrimBlanks(std::string_view(key)));
    values_.emplace_back(TrimBlanks(std::string_view(value)));
  }
}

std::string CTextTable::GetString(std::string_view key, std::string_view fallback) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (Qel::EqualsNoCase(keys_[i], key)) return values_[i];
  }
  return std::string(fallback);
}

int CTextTable::GetInt(std::string_view key, int fallback) const {
  // A missing key yields the fallback by way of its printed form. A value that is present but does
  // not start with a number yields 0, not the fallback.
  const long value = std::strtol(GetString(key, std::to_string(fallback)).c_str(), nullptr, 10);
  // long can be wider than int, so large numbers stop at the limits of int instead of wrapping.
  return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
