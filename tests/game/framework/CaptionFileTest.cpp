// Caption files: 8-bit and UTF-16 lines, comments, bad lines, and files cut
// anywhere (an odd UTF-16 length, no final line end) read within their bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/dialogue/ClosedCaption.h"

namespace {

// Adds no mark and no terminating zero, so the parser meets the bare end of the buffer.
std::vector<uint8_t> CaptionFileBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// UTF-16 with the low byte first, after its mark: 'A' becomes 41 00. Right for ASCII text only, as
// the high byte is always zero.
std::vector<uint8_t> Wide(const std::string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

std::vector<CaptionEntry> Parse(const std::vector<uint8_t>& bytes) {
  std::vector<CaptionEntry> entries;
  ClosedCaption::Parse(bytes, entries);
  return entries;
}

}  // namespace

TEST(CaptionFileTest, ReadsIdSpeakerAndTextOfEveryLineEnding) {
  // The four lines end in CR LF, LF, a lone CR and nothing. The two tabs after Lusa count as one
  // gap, so her text has no leading tab.
  const auto entries =
      Parse(CaptionFileBytes("100 Tuli Hello there.\r\n101\tLusa\t\tTabs too\n102 Glorpo Last line\r103 A b"));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].id, 100);
  EXPECT_EQ(entries[0].speaker, "Tuli");
  EXPECT_EQ(entries[0].text, "Hello there.");
  EXPECT_EQ(entries[1].speaker, "Lusa");
  EXPECT_EQ(entries[1].text, "Tabs too");
  EXPECT_EQ(entries[2].text, "Last line");
  // The last line needs no line end.
  EXPECT_EQ(entries[3].id, 103);
  EXPECT_EQ(entries[3].text, "b");
  EXPECT_FALSE(entries[0].wide);
}

TEST(CaptionFileTest, CommentsCutLinesAndBadLinesAreSkipped) {
  const auto entries =
      Parse(CaptionFileBytes("; a comment line\r\n"
                             "200 Tuli Before ; after\r\n"
                             "Tuli 201 no id first\r\n"
                             "202 OnlySpeaker\r\n"
                             "203 Speaker ;\r\n"
                             "   \r\n"
                             "-5 Neg Negative ids read\r\n"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 200);
  EXPECT_EQ(entries[0].text, "Before");
  EXPECT_EQ(entries[1].id, -5);
}

TEST(CaptionFileTest, Utf16FilesAreReadAfterTheirMark) {
  const auto entries = Parse(Wide("300 Tuli Wide text\r\n301 Lusa More"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].wide);
  EXPECT_EQ(entries[0].wideSpeaker, u"Tuli");
  EXPECT_EQ(entries[0].wideText, u"Wide text");
  EXPECT_EQ(entries[1].wideText, u"More");
}

TEST(CaptionFileTest, AnOddUtf16LengthDropsOnlyTheLastHalfCharacter) {
  std::vector<uint8_t> bytes = Wide("400 Tuli Odd");
  // The mark, twelve characters and this byte make 2 + 24 + 1 = 27 bytes.
  bytes.push_back('x');  // half a character, no terminator anywhere
  const auto entries = Parse(bytes);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].wideText, u"Odd");
}

TEST(CaptionFileTest, TinyAndTruncatedFilesGiveWhatTheyHold) {
  EXPECT_TRUE(Parse(CaptionFileBytes("1 ")).empty());
  EXPECT_TRUE(Parse({0xFF, 0xFE}).empty());
  // 0x31 is the low byte of '1' without its high byte: half a character makes no line.
  EXPECT_TRUE(Parse({0xFF, 0xFE, 0x31}).empty());
  // Every cut of a file parses without reading past the cut.
  const std::vector<uint8_t> whole = Wide("500 Tuli Some text here\r\n501 Lusa Another line");
  // Runs from the empty file to the whole one. A cut at 1 splits the mark itself, and odd cuts
  // after it split a character. A cut may shorten or lose an entry but cannot add one, hence the
  // limit of two.
  for (size_t n = 0; n <= whole.size(); ++n) {
    const auto entries = Parse(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_LE(entries.size(), 2u);
  }
}

TEST(CaptionFileTest, EmbeddedZeroBytesEndALine) {
  std::vector<uint8_t> bytes = CaptionFileBytes("600 Tuli First");
  // Pushed by itself, because a zero inside a string literal would end the std::string built from
  // it.
  bytes.push_back(0);
  const std::string rest = "601 Lusa Second";
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  const auto entries = Parse(bytes);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].text, "Second");
}
