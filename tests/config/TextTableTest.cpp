/*
 * Checks CTextTable, which turns the bytes of a text file into key and value pairs and looks them
 * up without regard to letter case. Most tests build UTF-16 bytes in memory and call Parse; the
 * last two go through Load, which finds the file on disk and reports a missing one. Values come
 * out with one byte per character, whatever encoding the file had.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/CTextTable.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using ConfigTest::Utf16File;

CTextTable Parsed(const std::u16string& text) {
  CTextTable table;
  table.Parse(Utf16File(text));
  return table;
}

TEST(TextTable, FirstMatchWithoutRegardToCase) {
  const CTextTable table = Parsed(u"GfxHigh = Best\r\ngfxhigh = Other\r\n");
  // Both lines stay in the table; the lookup stops at the first.
  EXPECT_EQ(2u, table.Size());
  EXPECT_EQ("Best", table.GetString("GFXHIGH", "x"));
  EXPECT_EQ("fallback", table.GetString("GfxLow", "fallback"));
}

TEST(TextTable, KeysAndValuesAreTrimmed) {
  const CTextTable table = Parsed(u" \tOkBut \t=\t  O K  \t\r\nEq=a=b\r\nEmpty=\r\n");
  EXPECT_EQ("O K", table.GetString("OkBut", ""));
  // Only the first equals sign separates key from value.
  EXPECT_EQ("a=b", table.GetString("Eq", ""));
  // A key with an empty value is present, so the fallback is not used.
  EXPECT_EQ("", table.GetString("Empty", "x"));
}

TEST(TextTable, SkipsEmptyCommentAndSectionLines) {
  // The section line contains an equals sign but is still skipped as a whole, so it adds no entry.
  const CTextTable table = Parsed(u"\r\n;GfxBox=comment\r\n[GfxBox=section]\r\n\r\nGfxBox=Box\r\n");
  EXPECT_EQ(1u, table.Size());
  EXPECT_EQ("Box", table.GetString("GfxBox", ""));
}

TEST(TextTable, ALineWithoutEqualsDoesNotSwallowTheNextLines) {
  // The search for an equals sign must end with the line; otherwise the stray text would take
  // GfxLow into its key.
  const CTextTable table = Parsed(u"Stray line\r\nGfxLow = Low\r\nMusicBox = Music\r\n");
  EXPECT_EQ(2u, table.Size());
  EXPECT_EQ("Low", table.GetString("GfxLow", ""));
  EXPECT_EQ("Music", table.GetString("MusicBox", ""));
}

TEST(TextTable, ValuesAreConvertedAndCut) {
  const CTextTable table = Parsed(u"A = Caf\u00e9 \u20ac \u4e2d\r\nLong=" + std::u16string(300, u'x') + u"\r\n");
  // The accented e becomes E9 and the euro sign 80; the Chinese character has no place in the
  // single-byte set and turns into a question mark.
  EXPECT_EQ("Caf\xE9 \x80 ?", table.GetString("A", ""));
  EXPECT_EQ(std::string(CTextTable::kMaxValueLength, 'x'), table.GetString("Long", ""));
}

TEST(TextTable, LastLineNeedsNoLineEndAndLoneLineFeedsStayInTheValue) {
  // Only the CR LF pair ends a line here, unlike in IniFile, where a lone LF does too.
  const CTextTable table = Parsed(u"A = one\ntwo\r\nB = last");
  EXPECT_EQ("one\ntwo", table.GetString("A", ""));
  EXPECT_EQ("last", table.GetString("B", ""));
}

TEST(TextTable, OtherEncodingsOfTheFile) {
  CTextTable utf8;
  const std::string text = "\xEF\xBB\xBFOkBut = Fine \xE2\x82\xAC\r\n";
  utf8.Parse(std::vector<uint8_t>(text.begin(), text.end()));
  // The three mark bytes are dropped, or they would become part of the first key; the euro sign
  // shrinks from three bytes to one.
  EXPECT_EQ("Fine \x80", utf8.GetString("OkBut", ""));

  CTextTable noMark;
  std::vector<uint8_t> bytes = Utf16File(u"OkBut = Yes\r\n");
  // Skips the two mark bytes, so the parser must recognise UTF-16 by other means.
  noMark.Parse(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
  EXPECT_EQ("Yes", noMark.GetString("OkBut", ""));

  // No bytes at all, and half of a byte-order mark: too short to hold any text.
  for (const std::vector<uint8_t>& tiny : {std::vector<uint8_t>{}, std::vector<uint8_t>{0xFF}}) {
    CTextTable table;
    table.Parse(tiny);
    EXPECT_EQ(0u, table.Size());
  }
}

TEST(TextTable, GetInt) {
  const CTextTable table = Parsed(u"Width = 42px\r\nWord = abc\r\n");
  // Digits are read up to the first other character. A value without digits gives 0; the default
  // is kept for a missing key.
  EXPECT_EQ(42, table.GetInt("width", 7));
  EXPECT_EQ(0, table.GetInt("Word", 7));
  EXPECT_EQ(7, table.GetInt("Missing", 7));
}

TEST(TextTable, MissingFileIsReportedAndLeavesTheTableEmpty) {
  QelTest::TempFolder folder;
  std::vector<std::pair<std::string, std::string>> reports;
  CTextTable table;
  EXPECT_FALSE(table.Load(
      CTextTable::kFileName,
      [&](const std::string& text, const std::string& caption) { reports.emplace_back(text, caption); },
      folder.Path().string()));
  // Exactly one report is expected, and the assert keeps the indexing below within the list.
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ("Error: Can't open config file TuliConfig.ini", reports[0].first);
  EXPECT_EQ("Error", reports[0].second);
  EXPECT_EQ(0u, table.Size());
}

TEST(TextTable, LoadsTheFileInAnyLetterCase) {
  QelTest::TempFolder folder;
  folder.Write("tuliconfig.ini", Utf16File(u"OkBut=OK\r\n"));
  CTextTable table;
  // No reporter is passed, as a load that succeeds has nothing to report.
  EXPECT_TRUE(table.Load(CTextTable::kFileName, nullptr, folder.Path().string()));
  EXPECT_EQ("OK", table.GetString("OkBut", ""));
}

}  // namespace
