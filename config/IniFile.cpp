/*
 * Edits an ini file as one block of text, so that lines it does not touch keep their exact bytes.
 * A single scan finds a key's line, or the place where a new one belongs, and both reading and
 * writing build on it. Changes stay in memory until the text is saved. Positions from the scan
 * hold only until the text is next changed.
 */
#include "config/IniFile.h"

#include <limits>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "config/FileBytes.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// What ends a line: a CR, an LF, a CR LF pair or a zero byte.
constexpr std::string_view kLineEnds("\r\n\0", 3);

// The length of the line end at `at` (a CR LF pair is one line end).
size_t LineEndLength(std::string_view text, size_t at) {
  // Expects `at` to be the position of a line end within the text.
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

bool IniFile::Load(const std::string& path) {
  // Cleared before the read, so after a failure the object is an empty file that can still be
  // written to and saved.
  text_.clear();
  const auto bytes = LoadFileBytes(path);
  if (!bytes) return false;
  text_.assign(bytes->begin(), bytes->end());
  return true;
}

bool IniFile::Save(const std::string& path) const {
  return SaveFileBytes(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text_.data()), text_.size()));
}

// Looks only in the first section of that name. insertAt ends up after the section's last line
// that is not blank: in "[Config]", "graphics= 2", a blank line and "[Other]", a missing "cpu"
// would go in before the blank line.
IniFile::Found IniFile::Find(std::string_view section, std::string_view key) const {
  Found found;
  bool inSection = false;
  size_t position = 0;
  while (position < text_.size()) {
    Line line;
    line.begin = position;
    const size_t end = text_.find_first_of(kLineEnds, position);
    line.hasLineEnd = end != std::string::npos;
    line.end = line.hasLineEnd ? end : text_.size();
    line.next = line.hasLineEnd ? end + LineEndLength(text_, end) : text_.size();
    position = line.next;

    const std::string_view content = Trim(std::string_view(text_).substr(line.begin, line.end - line.begin));
    if (!content.empty() && content.front() == '[') {
      if (inSection) break;  // the section ends at the next section line
      // For "[Config]" the "]" is at 7, so 6 characters are taken. With no "]" the count is huge
      // and substr takes the rest of the line.
      const std::string_view name = Trim(content.substr(1, content.find(']') - 1));
      if (Qel::EqualsNoCase(name, section)) {
        inSection = found.section = true;
        // Starts right after the section line, which serves a section with no entries.
        found.insertAt = line.next;
        found.insertNeedsLineEnd = !line.hasLineEnd;
      }
      continue;
    }
    if (!inSection || content.empty()) continue;
    found.insertAt = line.next;
    // True only when the file ends on this line without a line end; the new entry would otherwise
    // be joined to it.
    found.insertNeedsLineEnd = !line.hasLineEnd;
    const size_t equals = content.find('=');
    if (equals != std::string_view::npos && Qel::EqualsNoCase(Trim(content.substr(0, equals)), key)) {
      found.key = line;
      break;
    }
  }
  return found;
}

std::optional<std::string> IniFile::GetValue(std::string_view section, std::string_view key) const {
  const Found found = Find(section, key);
  if (!found.key) return std::nullopt;
  // Find accepts a key only on a line with "=", so the search for it below succeeds.
  const std::string_view line = std::string_view(text_).substr(found.key->begin, found.key->end - found.key->begin);
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // Removes one pair of matching quotes; blanks inside them are kept. The size check leaves a lone
  // quote character as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                               size_t bufferSize) const {
  std::string value = GetValue(section, key).value_or(std::string(fallback));
  // Leaves room for a terminating zero as in a C buffer: 32 keeps 31 characters, of the fallback
  // as well. A size of 0 means no limit.
  if (bufferSize > 0 && value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

// Reads an optional sign, then decimal or 0x digits up to the first other character: "12abc" gives
// 12 and "-0x10" gives -16. Only a missing or empty value gives the fallback; text without digits
// gives 0.
int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  const std::optional<std::string> value = GetValue(section, key);
  if (!value || value->empty()) return fallback;
  const std::string_view text = *value;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t number = 0;  // wraps like the 32-bit original
  for (; i < text.size(); ++i) {
    const char c = Qel::ToLowerAscii(text[i]);
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      break;
    }
    number = number * base + digit;
  }
  // Negated while unsigned, where wrapping is defined; 4294967295 without a sign becomes -1.
  if (negative) number = 0u - number;
  return static_cast<int>(number);
}

// Takes the file's first line end as its style, so added lines match. The result may point into
// text_ and is invalid once that changes.
std::string_view IniFile::LineEnd() const {
  const size_t end = text_.find_first_of(kLineEnds);
  if (end == std::string::npos || text_[end] == '\0') return "\r\n";
  return std::string_view(text_).substr(end, LineEndLength(text_, end));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const Found found = Find(section, key);
  std::string line;
  line.append(key).append("=").append(value);
  if (found.key) {
    // Replaces the line up to its line end, which stays; the key takes on the caller's spelling.
    text_.replace(found.key->begin, found.key->end - found.key->begin, line);
    return;
  }
  // Copied because the edits below change the text that LineEnd may point into.
  const std::string lineEnd(LineEnd());
  if (found.section) {
    text_.insert(found.insertAt, (found.insertNeedsLineEnd ? lineEnd : std::string()) + line + lineEnd);
    return;
  }
  // Ends an unfinished last line first, so that the new section starts on a line of its own.
  if (!text_.empty() && kLineEnds.find(text_.back()) == std::string_view::npos) text_ += lineEnd;
  text_.append("[").append(section).append("]").append(lineEnd).append(line).append(lineEnd);
}
