/*
 * Feeds option text through the shared text data loader into an AppOptions and checks the fields
 * that come out. The loader hands the options one key and value at a time, so the order of lines
 * matters: a later line replaces an earlier one, except that cheat mode, once on, stays on. Fields
 * that no line names keep the defaults spelled out in ExpectDefaults, which the tests of untouched
 * and restored options share.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/framework/shell/AppOptions.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "tests/game/framework/TxtDataTestSupport.h"

namespace {

using TxtDataTest::StreamOf;

// Loads into freshly built options, so keys missing from `text` show their defaults. A failed load
// fails the test but still returns the options.
AppOptions Read(const std::string& text) {
  AppOptions options;
  EXPECT_TRUE(GetTxtDataLoader().Load(StreamOf(text), &options));
  return options;
}

void ExpectDefaults(const AppOptions& options) {
  EXPECT_EQ("", options.cdPath);
  EXPECT_EQ("resources", options.hdPath);
  EXPECT_EQ("eng_usa", options.language);
  EXPECT_FALSE(options.windowed);
  EXPECT_FALSE(options.showFrameRate);
  EXPECT_FALSE(options.showDebugInfo);
  EXPECT_EQ(3, options.graphics);
  EXPECT_FALSE(options.cheatMode);
  EXPECT_TRUE(options.streamMusic);
  EXPECT_FALSE(options.captionsOn);
  EXPECT_EQ(0, options.cpuMhz);
  EXPECT_EQ(0, options.memoryMb);
}

TEST(AppOptions, SectionsAndUnknownKeysLeaveTheDefaults) {
  ExpectDefaults(AppOptions());
  ExpectDefaults(Read("[Config]\n[Other]\nvolume = 7\nspeed=fast\n"));
  // Empty text has to count as a successful load too, since Read expects true from the loader.
  ExpectDefaults(Read(""));
}

TEST(AppOptions, EveryKeyInAnyCaseAndSection) {
  const AppOptions options = Read(
      "[Config]\r\n"
      "CDPATH = E:\\\r\n"
      "HdPath= C:\\Games\\Tuli Quest\\Res\r\n"
      "Language = FRA_FRA\r\n"
      "[Display]\r\n"
      "windowed = TRUE\r\n"
      "ShowFrameRate = 1\r\n"
      "showdebuginfo = true\r\n"
      "graphics= 1\r\n"
      "StreamMusic= false\r\n"
      "ccon = 1\r\n"
      "cpu= 2400\r\n"
      "mem= 0x100\r\n");
  // Text values come out in lower case, whatever case the line had.
  EXPECT_EQ("e:\\", options.cdPath);
  EXPECT_EQ("c:\\games\\tuli quest\\res", options.hdPath);
  EXPECT_EQ("fra_fra", options.language);
  EXPECT_TRUE(options.windowed);
  EXPECT_TRUE(options.showFrameRate);
  EXPECT_TRUE(options.showDebugInfo);
  EXPECT_EQ(1, options.graphics);
  EXPECT_FALSE(options.streamMusic);
  EXPECT_TRUE(options.captionsOn);
  EXPECT_EQ(2400, options.cpuMhz);
  // Numbers may be hexadecimal: 0x100 is 256.
  EXPECT_EQ(256, options.memoryMb);
}

TEST(AppOptions, LaterLinesWin) {
  const AppOptions options =
      Read("graphics = 0\nlanguage = a\ngraphics = 2\nlanguage = b\nwindowed = 1\nwindowed = no\n");
  EXPECT_EQ(2, options.graphics);
  EXPECT_EQ("b", options.language);
  // "no" after "1" has to switch the flag off again, not be passed over as an unknown word.
  EXPECT_FALSE(options.windowed);
}

TEST(AppOptions, TextOptionsAreCutToTheirFields) {
  // 400 has to exceed both limits, or the expected strings would be longer than the input.
  const std::string longPath(400, 'p');
  const AppOptions options =
      Read("cdpath = " + longPath + "\nhdpath = " + longPath + "\nlanguage = " + longPath + "\n");
  EXPECT_EQ(std::string(AppOptions::kMaxPathLength, 'p'), options.cdPath);
  EXPECT_EQ(std::string(AppOptions::kMaxPathLength, 'p'), options.hdPath);
  EXPECT_EQ(std::string(AppOptions::kMaxLanguageLength, 'p'), options.language);
}

TEST(AppOptions, TextOptionsKeepInnerBlanksAndCommas) {
  EXPECT_EQ("my games, old\\res", Read("hdpath =   My Games, Old\\Res  \n").hdPath);
}

TEST(AppOptions, SetDefaultsRestoresEverything) {
  AppOptions options = Read("graphics = 0\nhdpath = x\nwindowed = 1\ncpu = 5\n");
  options.SetDefaults();
  ExpectDefaults(options);
}

TEST(AppOptions, CheatModeNeedsTheAccessPhrase) {
  const std::string phrase = TULI_CHEAT_PHRASE;
  std::string upper = phrase;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  EXPECT_TRUE(Read("cheatmode = " + phrase + "\n").cheatMode);
  EXPECT_TRUE(Read("CheatMode = " + upper + " and more\n").cheatMode);  // the first token counts
  // A direct call bypasses the loader, so the upper-case phrase reaches the comparison as it
  // stands.
  AppOptions direct;
  direct.OnTxtLine("cheatmode", upper.c_str());  // compared without regard to case
  EXPECT_TRUE(direct.cheatMode);

  // Failures name the case by number only: the phrase is never printed.
  const std::vector<std::string> wrongs = {"true",       "1",          phrase.substr(0, 11),
                                           phrase + "x", "x" + phrase, "(" + phrase.substr(1)};
  for (size_t i = 0; i < wrongs.size(); ++i) {
    EXPECT_FALSE(Read("cheatmode = " + wrongs[i] + "\n").cheatMode) << "case " << i;
  }
  // A value of nothing but commas must leave the mode off as well.
  EXPECT_FALSE(Read("cheatmode = ,,,\n").cheatMode);
}

TEST(AppOptions, CheatModeOnceOnStaysOn) {
  const std::string phrase = TULI_CHEAT_PHRASE;
  // Unlike `windowed` in LaterLinesWin, a later false or 0 does not take this option back.
  const AppOptions options = Read("cheatmode = " + phrase + "\ncheatmode = false\ncheatmode = 0\n");
  EXPECT_TRUE(options.cheatMode);
}

}  // namespace
