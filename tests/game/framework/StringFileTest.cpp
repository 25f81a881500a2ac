/*
 * Checks how a window title is drawn from the bytes of a text file. Each table row pairs file
 * bytes, built by Utf16 or Raw, with the expected title, and one test body feeds them to both the
 * byte function and the stream loader, so the two must agree. Separate tests cover lines beyond
 * the length limit and a null stream.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/framework/shell/StringFile.h"
#include "tests/game/framework/TxtDataTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// UTF-16 little-endian bytes of a text, optionally behind the byte-order mark.
Bytes Utf16(const std::u16string& text, bool mark = true) {
  Bytes bytes;
  if (mark) bytes = {0xFF, 0xFE};
  // Works on UTF-16 units, low byte first: U+20AC becomes AC 20, and U+1F41F, a surrogate pair,
  // becomes four bytes.
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

Bytes Raw(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct TitleCase {
  const char* name;
  Bytes file;
  std::string title;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class WindowTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitleTest, TakesTheFirstTextLine) {
  EXPECT_EQ(GetParam().title, WindowTitleFromBytes(GetParam().file));
  EXPECT_EQ(GetParam().title, LoadWindowTitle(TxtDataTest::StreamOf(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowTitleTest,
    testing::Values(
        TitleCase{"Plain", Utf16(u"Tuli Quest\r\nSecond line\r\n"), "Tuli Quest"},
        TitleCase{"NoLineEnd", Utf16(u"Tuli Quest"), "Tuli Quest"},
        TitleCase{"CommentsSectionsAndEmptyLines",
                  Utf16(u"; strings of the game\r\n\r\n[Strings]\r\n;x\r\nTuli Quest\r\nOther\r\n"), "Tuli Quest"},
        TitleCase{"LeadingBlankIsText", Utf16(u" ; not a comment\r\n"), " ; not a comment"},
        TitleCase{"LoneLineFeedDoesNotEndALine", Utf16(u"Tuli\nQuest\r\n"), "Tuli\nQuest"},
        TitleCase{"ConvertedToTheCodePage", Utf16(u"Caf\u00e9 \u20ac \u4e2d \U0001F41F\r\n"), "Caf\xE9 \x80 ? ?"},
        TitleCase{"OnlyComments", Utf16(u";a\r\n[b]\r\n\r\n"), ""}, TitleCase{"Empty", Bytes{}, ""},
        TitleCase{"OneByte", Bytes{0xFF}, ""}, TitleCase{"OnlyTheMark", Bytes{0xFF, 0xFE}, ""},
        TitleCase{"OddLengthDropsTheLastByte",
                  [] {
                    // 2 bytes of mark, 10 of text and 1 extra make 13, so the last byte has no
                    // partner.
                    Bytes b = Utf16(u"Title");
                    b.push_back('X');
                    return b;
                  }(),
                  "Title"},
        TitleCase{"NoMarkUtf16", Utf16(u"Tuli Quest\r\n", false), "Tuli Quest"},
        TitleCase{"Utf8Mark", Raw("\xEF\xBB\xBF; c\r\nCaf\xC3\xA9\r\n"), "Caf\xE9"},
        TitleCase{"Utf8WithoutMarkAndLineFeeds", Raw("; c\nTuli \xE2\x82\xAC\nx\n"), "Tuli \x80"},
        TitleCase{"Windows1252Text", Raw("Caf\xE9\r\n"), "Caf\xE9"}),
    [](const testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.name); });

TEST(WindowTitle, OverLongLineIsCutTo255Bytes) {
  const std::u16string line(300, u'T');
  EXPECT_EQ(std::string(kMaxWindowTitleLength, 'T'), WindowTitleFromBytes(Utf16(line + u"\r\n")));
  // Each U+00E9 takes one byte after conversion, so the limit counts converted bytes. This text
  // also has no line end.
  const std::u16string huge(5000, u'\u00e9');
  EXPECT_EQ(std::string(kMaxWindowTitleLength, '\xE9'), WindowTitleFromBytes(Utf16(huge)));
}

TEST(WindowTitle, MissingFileLeavesTheTitleEmpty) { EXPECT_EQ("", LoadWindowTitle(nullptr)); }

}  // namespace
