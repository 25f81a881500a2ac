#pragma once
// An initialisation file ("[section]" lines and "key=value" lines) read and
// changed the way the Windows profile functions do it. A line ends where the
// game's own reader ends it: at a CR, an LF, a CR LF pair or a zero byte, so
// the lines this file changes are the lines the game reads, and no line the
// game sees is lost in a rewrite. Sections and keys match
// without regard to letter case, the first match wins, values are trimmed of
// blanks and tabs (and of one pair of surrounding quotes), and writing a key
// replaces its line in place or adds it to the end of its section, creating the
// section at the end of the file when it is missing. Every other line keeps its
// bytes, line end included.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string text) : text_(std::move(text)) {}

  // Reads the file; false (and an empty file) when it does not exist or cannot be read.
  bool Load(const std::string& path);
  // Writes the file in one step; false when that fails.
  bool Save(const std::string& path) const;

  const std::string& Text() const { return text_; }

  // The value of the key, or nothing when the section or the key is missing.
  std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
  // The value, or `fallback` when missing; cut to `bufferSize` - 1 characters like
  // the text copied into a buffer of that size.
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                        size_t bufferSize) const;
  // The number at the start of the value (blanks, a sign, decimal or "0x"
  // hexadecimal digits; 0 when there is none); `fallback` when the key is missing
  // or its value empty.
  int GetInt(std::string_view section, std::string_view key, int fallback) const;

  // Sets key=value in the section.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Line {
    size_t begin = 0;
    size_t end = 0;   // where the line end starts
    size_t next = 0;  // where the next line starts
    bool hasLineEnd = false;
  };
  struct Found {
    bool section = false;
    std::optional<Line> key;
    size_t insertAt = 0;  // after the last non-empty line of the section
    bool insertNeedsLineEnd = false;
  };

  Found Find(std::string_view section, std::string_view key) const;
  std::string_view LineEnd() const;

  std::string text_;
};
