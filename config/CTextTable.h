#pragma once
// The dialog's texts from the UTF-16 file "TuliConfig.ini": key=value lines
// ending with CR LF; empty lines and lines beginning with ";" or "[" are skipped.
// The key is the text before the first "=" (plain ASCII), the value the rest of
// the line in the code page (Windows-1252, at most 255 bytes); both are trimmed
// of blanks and tabs. A line without "=" is skipped. Entries keep file order,
// duplicates included; a lookup takes the first key that matches without regard
// to letter case. A file without byte-order mark, or saved as UTF-8, is read
// too (see Qel::DecodeUnicodeTextFile).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Shows a failure to the user (text and caption).
using ErrorReporter = std::function<void(const std::string& text, const std::string& caption)>;

class CTextTable {
 public:
  static constexpr size_t kMaxValueLength = 255;
  static constexpr const char* kFileName = "TuliConfig.ini";

  CTextTable() = default;

  // Reads `fileName` in `folder`. When it cannot be opened, reports
  // "Error: Can't open config file " and the file name with the caption "Error",
  // and the table stays empty.
  bool Load(const std::string& fileName, const ErrorReporter& report, const std::string& folder = ".");
  void Parse(std::span<const uint8_t> bytes);

  // The value (Windows-1252) of the first matching key, or `fallback`.
  std::string GetString(std::string_view key, std::string_view fallback) const;
  // The decimal number at the start of the value, or of `fallback` printed.
  int GetInt(std::string_view key, int fallback) const;

  size_t Size() const { return keys_.size(); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> values_;
};
