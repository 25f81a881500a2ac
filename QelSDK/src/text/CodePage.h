#pragma once
// Text conversion between Unicode and the game's 8-bit code page.
//
// The game keeps its texts (window title, captions, text boxes, dialog texts) as
// 8-bit text in the ANSI code page of the keyboard layout; on this platform that
// code page is always Windows-1252. Its five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value and back, so any
// byte string survives a round trip through UTF-16.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

// The Unicode character of one Windows-1252 byte.
char16_t Cp1252ToUnicode(uint8_t byte);

// The Windows-1252 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp1252(char32_t character);

// UTF-16 to Windows-1252. A character without a byte becomes "?" (one "?" for a
// surrogate pair, and one for an unpaired surrogate); no look-alike is chosen.
std::string Utf16ToCp1252(std::u16string_view text);

std::u16string Cp1252ToUtf16(std::string_view text);
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to UTF-16; every malformed sequence (bad lead or continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut short) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to Windows-1252 ("?" for what it lacks).
std::string Utf8ToCp1252(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Little-endian 16-bit code units; a trailing odd byte is dropped.
std::u16string Utf16FromLittleEndian(std::span<const uint8_t> bytes);

// How a text file's bytes were found to be encoded.
enum class TextEncoding {
  kUtf16LittleEndian,  // with the byte-order mark FF FE, or without one (see below)
  kUtf8,               // with the byte-order mark EF BB BF, or valid UTF-8 without one
  kCp1252,             // 8-bit text that is not valid UTF-8
};

struct DecodedText {
  std::u16string text;
  TextEncoding encoding = TextEncoding::kUtf16LittleEndian;
};

// Decodes the bytes of a UTF-16 text file (string file, dialog texts) whose
// byte-order mark may be missing or replaced by an editor:
//  - FF FE: UTF-16 little-endian after the mark;
//  - EF BB BF: UTF-8 after the mark;
//  - no mark, and a zero second byte under a non-zero first byte: UTF-16
//    little-endian from the first byte (nothing is skipped);
//  - otherwise 8-bit text: UTF-8 when valid, else Windows-1252.
// An empty or one-byte file gives an empty text.
DecodedText DecodeUnicodeTextFile(std::span<const uint8_t> bytes);

// The lines of a decoded text file, empty ones included, without their line
// ends. A UTF-16 file ends its lines with CR LF only (a lone CR or LF is part of
// the line); 8-bit text, as editors write it, with LF or CR LF. The text after
// the last line end is the last line (none when it is empty).
std::vector<std::u16string_view> SplitTextFileLines(const DecodedText& decoded);

}  // namespace Qel
