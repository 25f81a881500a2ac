/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and decodes whole text files whose
 * encoding has to be detected. The conversions go through code points: ForEachCodePoint and
 * DecodeUtf8At read them, AppendUtf16 and AppendUtf8 write them. Bad input does not stop a
 * conversion; it yields a replacement character, or '?' in Windows-1252. DecodeUnicodeTextFile
 * picks the encoding and keeps it beside the text, because SplitTextFileLines needs it to know
 * what ends a line.
 */
#include "QelSDK/src/text/CodePage.h"

#include "base/ByteReader.h"

namespace Qel {
namespace {

// Unicode of the bytes 0x80 to 0x9F; the unassigned ones keep their own value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Walks UTF-16 text as code points; unpaired surrogates come out as themselves.
template <typename Visit>
void ForEachCodePoint(std::u16string_view text, Visit visit) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Each half carries 10 bits of the value above 0x10000: D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      ++i;
    }
    visit(c);
  }
}

// Decodes one UTF-8 sequence at `i` (advanced past it). A malformed sequence
// gives U+FFFD for its longest valid prefix, at least one byte, so that a
// following good character survives.
char32_t DecodeUtf8At(std::string_view text, size_t& i, bool& valid) {
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
  valid = false;
  // Needs i below text.size(). The lead byte is consumed even when it is bad, so the callers'
  // loops move on.
  const uint8_t lead = byte(i++);
  if (lead < 0x80) {
    valid = true;
    return lead;
  }
  // Counts the bytes after the lead, not the whole sequence. E2 82 AC has length 2 and builds c as
  // 0x2, 0x82, 0x20AC.
  int length;
  char32_t c;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 1, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 2, c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 3, c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Reached by stray continuation bytes (80 to BF), by C0 and C1, which could only begin
    // overlong forms, and by F5 and above, which lie past U+10FFFF.
    return kReplacement;
  }
  for (int k = 0; k < length; ++k) {
    if (i >= text.size()) return kReplacement;
    const uint8_t next = byte(i);
    // The offending byte is not consumed, so the next call reads it as a lead: E2 41 gives U+FFFD
    // and then 'A'.
    if (k == 0 ? (next < low || next > high) : (next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  valid = true;
  return c;
}

// The reverse of the pairing in ForEachCodePoint: 0x1F600 leaves 0xF600, which splits into D83D
// and DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates have no UTF-8 form, so an unpaired one in UTF-16 input ends up here as U+FFFD.
  if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

char16_t Cp1252ToUnicode(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Gives -1 for a character without a byte. The range 0x80 to 0x9F has to go through the table:
// U+20AC gives 0x80, while U+0080 is not in the table and gives -1.
int UnicodeToCp1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == character) return 0x80 + i;
  }
  return -1;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    const int byte = UnicodeToCp1252(c);
    // A surrogate pair arrives as one code point, so it costs one '?', not two.
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  });
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(Cp1252ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // A lower bound: bytes from 0x80 up grow to two or three bytes each.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  bool valid;
  for (size_t i = 0; i < text.size();) AppendUtf16(out, DecodeUtf8At(text, i, valid));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { AppendUtf8(out, c); });
  return out;
}

// Malformed UTF-8 becomes U+FFFD on the way, which has no Windows-1252 byte and so comes out as
// '?'.
std::string Utf8ToCp1252(std::string_view text) { return Utf16ToCp1252(Utf8ToUtf16(text)); }

bool IsValidUtf8(std::string_view text) {
  // Empty text counts as valid; otherwise the first malformed sequence ends the loop.
  bool valid = true;
  for (size_t i = 0; i < text.size() && valid;) DecodeUtf8At(text, i, valid);
  return valid;
}

// An odd byte at the end is dropped.
std::u16string Utf16FromLittleEndian(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  std::u16string out;
  out.reserve(bytes.size() / 2);
  while (reader.Has(2)) out.push_back(static_cast<char16_t>(reader.U16()));
  return out;
}

DecodedText DecodeUnicodeTextFile(std::span<const uint8_t> bytes) {
  DecodedText decoded;
  if (bytes.size() < 2) return decoded;
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
    decoded.text = Utf16FromLittleEndian(bytes.subspan(2));
    return decoded;
  }
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    decoded.encoding = TextEncoding::kUtf8;
    decoded.text = Utf8ToUtf16(AsChars(bytes.subspan(3)));
    return decoded;
  }
  // Without a mark, a zero second byte suggests UTF-16 that begins with a character below U+0100,
  // such as 41 00. This has to precede the UTF-8 test, which 41 00 would also pass.
  if (bytes[0] != 0 && bytes[1] == 0) {
    decoded.text = Utf16FromLittleEndian(bytes);
    return decoded;
  }
  const std::string_view chars = AsChars(bytes);
  // UTF-8 is tried first because Windows-1252 accepts any bytes at all. Plain ASCII is therefore
  // reported as UTF-8.
  if (IsValidUtf8(chars)) {
    decoded.encoding = TextEncoding::kUtf8;
    decoded.text = Utf8ToUtf16(chars);
  } else {
    decoded.encoding = TextEncoding::kCp1252;
    decoded.text = Cp1252ToUtf16(chars);
  }
  return decoded;
}

// The lines are views into decoded.text, so decoded must outlive them and its text must not
// change.
std::vector<std::u16string_view> SplitTextFileLines(const DecodedText& decoded) {
  const std::u16string_view text = decoded.text;
  // In UTF-16 files a lone line feed stays inside its line and only CR LF ends one; in the other
  // encodings either does.
  const bool lineFeedEnds = decoded.encoding != TextEncoding::kUtf16LittleEndian;
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      // Steps i onto the line feed, so that it does not end a second, empty line.
      start = ++i + 1;
    } else if (lineFeedEnds && text[i] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // A break at the very end adds no empty last line: "a\r\nb\r\n" gives two lines. Empty lines in
  // the middle are kept.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace Qel
