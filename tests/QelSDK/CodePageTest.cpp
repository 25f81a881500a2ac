/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and checks how the encoding of a file is
 * recognised and how its text is split into lines. Characters that a target cannot hold become
 * question marks in Windows-1252 and U+FFFD in Unicode. DecodeUnicodeTextFile reports the encoding
 * along with the text, and SplitTextFileLines needs it, since the line ends depend on it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "QelSDK/src/text/CodePage.h"

namespace {

using namespace Qel;

// No byte may be lost, so the bytes that Windows-1252 leaves unassigned need a Unicode value of
// their own as well.
TEST(CodePage, EveryByteRoundTripsThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    const char16_t unicode = Cp1252ToUnicode(static_cast<uint8_t>(byte));
    EXPECT_EQ(byte, UnicodeToCp1252(unicode)) << byte;
  }
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(all, Utf16ToCp1252(Cp1252ToUtf16(all)));
  EXPECT_EQ(all, Utf8ToCp1252(Cp1252ToUtf8(all)));
}

TEST(CodePage, TheHighControlRangeMapsToTypographicCharacters) {
  EXPECT_EQ(u'\u20ac', Cp1252ToUnicode(0x80));  // euro sign
  EXPECT_EQ(u'\u2019', Cp1252ToUnicode(0x92));  // right single quotation mark
  EXPECT_EQ(u'\u0178', Cp1252ToUnicode(0x9F));  // Y with diaeresis
  EXPECT_EQ(u'\u0081', Cp1252ToUnicode(0x81));  // unassigned: kept
  EXPECT_EQ(u'\u00e9', Cp1252ToUnicode(0xE9));
  EXPECT_EQ("\xE2\x82\xAC", Cp1252ToUtf8("\x80"));
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  // The result is a byte value or -1, so a caller must test it before narrowing it to a byte.
  EXPECT_EQ(-1, UnicodeToCp1252(0x0100));
  // One "?" for a character outside the code page, one for a surrogate pair and
  // one for each unpaired surrogate; no look-alike ("A" for A-macron) is chosen.
  const std::u16string text =
      u"a\u0100b\U0001F41Fc" + std::u16string(1, char16_t(0xD800)) + u"d" + std::u16string(1, char16_t(0xDC00));
  EXPECT_EQ("a?b?c?d?", Utf16ToCp1252(text));
}

struct Utf8Case {
  std::string bytes;
  std::u16string text;
  bool valid;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

// Validity is checked separately, because U+FFFD in the output proves nothing: it may have been in
// the input.
TEST_P(Utf8Test, Decodes) {
  EXPECT_EQ(GetParam().text, Utf8ToUtf16(GetParam().bytes));
  EXPECT_EQ(GetParam().valid, IsValidUtf8(GetParam().bytes));
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; bytes
// outside printable ASCII appear as hex.
void PrintTo(const Utf8Case& c, std::ostream* out) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char byte : c.bytes) {
    // Plain char may be signed, so the byte is made unsigned before it is compared and shifted.
    const auto b = static_cast<uint8_t>(byte);
    if (b >= 0x20 && b < 0x7F) {
      *out << byte;
    } else {
      *out << "\\x" << kHex[b >> 4] << kHex[b & 15];
    }
  }
}

// A sequence cut short gives one U+FFFD for all its bytes, as F0 9F 90 does. Where the second byte
// can never follow the lead, as 9F after E0, each byte gives its own.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    testing::Values(Utf8Case{"abc", u"abc", true}, Utf8Case{"\xC3\xA9", u"\u00e9", true},
                    Utf8Case{"\xE2\x82\xAC", u"\u20ac", true}, Utf8Case{"\xF0\x9F\x90\x9F", u"\U0001F41F", true},
                    Utf8Case{"\xEF\xBF\xBD", u"\uFFFD", true},               // the replacement character itself
                    Utf8Case{"\xC0\xAF", u"\uFFFD\uFFFD", false},            // overlong lead
                    Utf8Case{"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD", false},  // overlong three-byte form
                    Utf8Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},  // encoded surrogate
                    Utf8Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // beyond U+10FFFF
                    Utf8Case{"\xF0\x9F\x90", u"\uFFFD", false},                        // cut short
                    Utf8Case{"\xF0\x9F\x90"
                             "A",
                             u"\uFFFDA", false},  // cut short by a plain byte
                    Utf8Case{"\x80x", u"\uFFFDx", false}, Utf8Case{"\xFF", u"\uFFFD", false}));

TEST(CodePage, Utf16ToUtf8) {
  EXPECT_EQ("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F", Utf16ToUtf8(u"a\u00e9\u20ac\U0001F41F"));
  EXPECT_EQ("\xEF\xBF\xBD", Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))));
}

TEST(CodePage, LittleEndianUnitsDropAnOddByte) {
  // AC 20 forms the unit 0x20AC; the final 'Z' has no second byte and is dropped.
  const std::vector<uint8_t> bytes = {'A', 0, 0xAC, 0x20, 'Z'};
  EXPECT_EQ(u"A\u20ac", Utf16FromLittleEndian(bytes));
}

struct FileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::u16string text;
  TextEncoding encoding;
};

class DecodeFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(DecodeFileTest, RecognisesTheEncoding) {
  const DecodedText decoded = DecodeUnicodeTextFile(GetParam().bytes);
  EXPECT_EQ(GetParam().text, decoded.text);
  EXPECT_EQ(GetParam().encoding, decoded.encoding);
}

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// Byte order marks decide first and are removed from the text. 'h', 0, 'i', 0 would also be valid
// UTF-8, so the UTF-16 guess has to come before the UTF-8 check. E9 80 is no complete UTF-8
// sequence, so that file falls back to Windows-1252. Files under two bytes count as empty UTF-16.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeFileTest,
    testing::Values(FileCase{"Empty", {}, u"", TextEncoding::kUtf16LittleEndian},
                    FileCase{"OneByte", {'A'}, u"", TextEncoding::kUtf16LittleEndian},
                    FileCase{"Utf16Mark", {0xFF, 0xFE, 'h', 0, 'i', 0}, u"hi", TextEncoding::kUtf16LittleEndian},
                    FileCase{"Utf16NoMark", {'h', 0, 'i', 0}, u"hi", TextEncoding::kUtf16LittleEndian},
                    FileCase{"Utf8Mark", {0xEF, 0xBB, 0xBF, 0xC3, 0xA9}, u"\u00e9", TextEncoding::kUtf8},
                    FileCase{"Utf8NoMark", {'h', 0xC3, 0xA9}, u"h\u00e9", TextEncoding::kUtf8},
                    FileCase{"Windows1252", {'h', 0xE9, 0x80}, u"h\u00e9\u20ac", TextEncoding::kCp1252}));

TEST(CodePage, LinesOfUtf16EndOnlyAtCarriageReturnLineFeed) {
  DecodedText decoded{u"a\r\n\r\nb\nc\rd\r\n", TextEncoding::kUtf16LittleEndian};
  // A line end at the very end starts no further line, while the empty line in the middle is kept.
  // The views point into decoded.text and are used before it changes.
  EXPECT_EQ((std::vector<std::u16string_view>{u"a", u"", u"b\nc\rd"}), SplitTextFileLines(decoded));
  decoded.text = u"last";
  EXPECT_EQ((std::vector<std::u16string_view>{u"last"}), SplitTextFileLines(decoded));
}

// A carriage return is dropped only directly before a line feed; alone, as in "c\rd", it stays
// part of the line.
TEST(CodePage, LinesOf8BitTextAlsoEndAtLineFeed) {
  const DecodedText decoded{u"a\nb\r\nc\rd\n", TextEncoding::kUtf8};
  EXPECT_EQ((std::vector<std::u16string_view>{u"a", u"b", u"c\rd"}), SplitTextFileLines(decoded));
}

}  // namespace
