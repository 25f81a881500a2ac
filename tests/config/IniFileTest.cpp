/*
 * Checks IniFile, which holds a whole ini file as text, looks values up in it and edits single
 * lines in place. WriteString changes only the text in memory; Load and Save connect it to the
 * disk. The thread through the tests is that bytes outside the written keys survive, whatever
 * their line ends, and that reading and writing agree on which line a key means.
 */
#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/IniFile.h"

namespace {

TEST(IniFile, ReplacesAValueInPlaceAndKeepsEverythingElseByteForByte) {
  const std::string before =
      "; written by hand\r\n"
      "[Display]\r\n"
      "graphics = 3\r\n"
      "\r\n"
      "[CONFIG]   \r\n"
      "  Graphics  =  1  ; old\r\n"
      "StreamMusic=false\r\n"
      "\r\n"
      "[Later]\r\n"
      "cpu=1\r\n";
  IniFile file(before);
  // The matching line is replaced as a whole: its indent, its spelling of the key and its trailing
  // comment give way to the key as passed, an equals sign and the value. The same key in section
  // Display stays, because only the named section is searched.
  file.WriteString("Config", "graphics", " 2");
  EXPECT_EQ(
      "; written by hand\r\n"
      "[Display]\r\n"
      "graphics = 3\r\n"
      "\r\n"
      "[CONFIG]   \r\n"
      "graphics= 2\r\n"
      "StreamMusic=false\r\n"
      "\r\n"
      "[Later]\r\n"
      "cpu=1\r\n",
      file.Text());
}

TEST(IniFile, NewKeyGoesAfterTheLastLineOfItsSection) {
  IniFile file("[Config]\r\na=1\r\n\r\n[Other]\r\nb=2\r\n");
  // The blank line before the next section stays below the new key, so the gap between the
  // sections is kept.
  file.WriteString("config", "cpu", " 800");
  EXPECT_EQ("[Config]\r\na=1\r\ncpu= 800\r\n\r\n[Other]\r\nb=2\r\n", file.Text());
}

TEST(IniFile, EmptySectionTakesItsFirstKey) {
  IniFile file("[Config]\r\n[Other]\r\nb=2\r\n");
  // With no line in the section to follow, the key goes directly below the header.
  file.WriteString("Config", "mem", " 64");
  EXPECT_EQ("[Config]\r\nmem= 64\r\n[Other]\r\nb=2\r\n", file.Text());
}

TEST(IniFile, MissingSectionIsAddedAtTheEnd) {
  IniFile empty;
  empty.WriteString("Config", "graphics", " 2");
  empty.WriteString("Config", "streammusic", " true");
  EXPECT_EQ("[Config]\r\ngraphics= 2\r\nstreammusic= true\r\n", empty.Text());

  IniFile unterminated("[Other]\r\nx=1");  // no line end at the end of the file
  // The open last line gets a line end first; otherwise the new header would be glued to x=1 and
  // be lost as a section.
  unterminated.WriteString("Config", "a", "b");
  EXPECT_EQ("[Other]\r\nx=1\r\n[Config]\r\na=b\r\n", unterminated.Text());
}

TEST(IniFile, KeepsTheFilesOwnLineEnds) {
  // New lines and new sections take the bare LF found in the text, not the CR LF used for an empty
  // file.
  IniFile file("[Config]\nx=1\n");
  file.WriteString("Config", "y", "2");
  file.WriteString("New", "z", "3");
  EXPECT_EQ("[Config]\nx=1\ny=2\n[New]\nz=3\n", file.Text());

  IniFile lastLine("[Config]\nx=1");
  lastLine.WriteString("Config", "y", "2");
  EXPECT_EQ("[Config]\nx=1\ny=2\n", lastLine.Text());
}

// Lines end at a CR, an LF, a CR LF pair or a zero byte, as the game reads
// them: a rewrite changes only the lines of the keys written, every other byte
// stays, and new lines take the file's first line end.
TEST(IniFile, MixedLineEndsKeepEveryOtherLineByteForByte) {
  using namespace std::string_literals;
  // The s suffix builds the string with its full length; without it the text would stop at the
  // embedded zero byte.
  IniFile file("[Config]\rgraphics=1\nstreammusic= 0\rwindowed = 1\r\nshowframerate=1\0ccon=1\r\r\n;end"s);
  file.WriteString("Config", "graphics", " 2");
  file.WriteString("Config", "streammusic", " false");
  file.WriteString("Config", "cpu", " 800");
  file.WriteString("Config", "mem", " 256");
  // The first line end is a lone CR, so the added cpu and mem lines end in CR, and so does the
  // last line, which had no end before.
  EXPECT_EQ(
      "[Config]\rgraphics= 2\nstreammusic= false\rwindowed = 1\r\nshowframerate=1\0ccon=1\r\r\n;end\rcpu= 800\r"
      "mem= 256\r"s,
      file.Text());
  EXPECT_EQ("1", file.GetValue("Config", "windowed"));
  EXPECT_EQ("1", file.GetValue("Config", "ccon"));

  // A section line ended by a lone CR still ends the section before it.
  IniFile sections("[Other]\rgraphics=7\r[Config]\rgraphics=1\r");
  sections.WriteString("Config", "graphics", " 2");
  EXPECT_EQ("[Other]\rgraphics=7\r[Config]\rgraphics= 2\r", sections.Text());
}

TEST(IniFile, FirstSectionAndFirstKeyWin) {
  IniFile file("[Config]\r\nk=first\r\nK=second\r\n[config]\r\nk=third\r\n");
  EXPECT_EQ("first", file.GetValue("CONFIG", "k"));
  // The write must hit the same line that the lookup finds, or a later read would still return the
  // old value.
  file.WriteString("Config", "k", "new");
  EXPECT_EQ("[Config]\r\nk=new\r\nK=second\r\n[config]\r\nk=third\r\n", file.Text());
}

TEST(IniFile, Lookups) {
  const IniFile file(
      "top=outside\r\n"
      "[Config]\r\n"
      ";commented=1\r\n"
      "quoted = \"a b\" \r\n"
      "single='x'\r\n"
      "half=\"open\r\n"
      "empty=\r\n"
      "spaced  =   value with blanks\t\r\n"
      "noequals\r\n");
  EXPECT_EQ(std::nullopt, file.GetValue("Config", "top"));  // keys before any section belong to none
  EXPECT_EQ(std::nullopt, file.GetValue("Config", "commented"));
  EXPECT_EQ(std::nullopt, file.GetValue("Missing", "quoted"));
  EXPECT_EQ(std::nullopt, file.GetValue("Config", "noequals"));
  // Blanks around the value go first, then one matching pair of quotes, single or double. A quote
  // without its partner stays part of the value.
  EXPECT_EQ("a b", file.GetValue("Config", "QUOTED"));
  EXPECT_EQ("x", file.GetValue("Config", "single"));
  EXPECT_EQ("\"open", file.GetValue("Config", "half"));
  // A key with nothing after the equals sign is found and gives an empty string, unlike a missing
  // key or a line without an equals sign.
  EXPECT_EQ("", file.GetValue("Config", "empty"));
  EXPECT_EQ("value with blanks", file.GetValue("Config", "spaced"));
  EXPECT_EQ("fallback", file.GetString("Config", "missing", "fallback", 32));
  EXPECT_EQ("val", file.GetString("Config", "spaced", "", 4));  // a buffer of 4 holds 3 characters
}

struct IntCase {
  const char* value;
  int number;
};

// GoogleTest finds this function by argument type and uses it to name a failing case; without it
// the struct would be printed as raw bytes.
void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << c.value << '"'; }

class IniIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(IniIntTest, Reads) {
  const IniFile file(std::string("[s]\r\nk=") + GetParam().value + "\r\n");
  // The default 77 is not the number of any text in the list, so it shows that the default was
  // used.
  EXPECT_EQ(GetParam().number, file.GetInt("s", "k", 77));
}

// Reading stops at the first character that does not fit the number, so 12abc gives 12 and abc
// gives 0, not the default. 0x selects hexadecimal, and 4294967295 wraps to -1 in 32 bits.
INSTANTIATE_TEST_SUITE_P(Values, IniIntTest,
                         testing::Values(IntCase{" 2", 2}, IntCase{"2 ; note", 2}, IntCase{"-1", -1}, IntCase{"+4", 4},
                                         IntCase{"0x10", 16}, IntCase{"12abc", 12}, IntCase{"abc", 0},
                                         IntCase{"", 77},  // an empty value gives the default
                                         IntCase{"4294967295", -1}));

TEST(IniFile, MissingKeyGivesTheDefaultNumber) {
  EXPECT_EQ(2, IniFile("[Config]\r\n").GetInt("Config", "graphics", 2));
}

TEST(IniFile, SaveAndLoadRoundTripAnyBytes) {
  QelTest::TempFolder folder;
  std::string bytes = "[A]\r\nbin=\x01\xff\xfe\r\nlf\nonly\r";
  // Added on its own, since a zero inside the literal would end the string there.
  bytes.push_back('\0');
  bytes += "tail";
  const std::string path = folder.Write("Tuli.ini", bytes);
  IniFile file;
  ASSERT_TRUE(file.Load(path));
  EXPECT_EQ(bytes, file.Text());
  ASSERT_TRUE(file.Save(path));
  EXPECT_EQ(bytes, QelTest::ReadFileText(path));
  // A successful save must leave no file of this name beside the ini file.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(IniFile, FindsTheFileInAnyLetterCaseAndWritesItThere) {
  QelTest::TempFolder folder;
  folder.Write("tuli.INI", "[Config]\r\ngraphics= 0\r\n");
  IniFile file;
  ASSERT_TRUE(file.Load(folder / "Tuli.ini"));
  EXPECT_EQ(0, file.GetInt("Config", "graphics", 2));
  file.WriteString("Config", "graphics", " 1");
  ASSERT_TRUE(file.Save(folder / "Tuli.ini"));
  // Saving goes to the file that Load found under its own spelling, so no second file appears that
  // differs only in letter case.
  EXPECT_EQ("[Config]\r\ngraphics= 1\r\n", QelTest::ReadFileText(folder / "tuli.INI"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Tuli.ini"));
}

TEST(IniFile, MissingFileLoadsEmptyAndAFailedSaveIsReported) {
  QelTest::TempFolder folder;
  IniFile file;
  // False tells the caller that there was no file, but the object stays usable as an empty text
  // that can be edited.
  EXPECT_FALSE(file.Load(folder / "Tuli.ini"));
  EXPECT_EQ("", file.Text());
  file.WriteString("Config", "a", "b");
  // Save does not create missing folders; it returns false.
  EXPECT_FALSE(file.Save(folder / "no such folder/Tuli.ini"));
}

}  // namespace
