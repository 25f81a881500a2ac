/*
 * Checks how CConfigSettings moves its values between memory and section Config of an ini file.
 * Read takes graphics and streammusic from the file or falls back to defaults; Write puts these
 * two and the cpu and mem figures back among the lines already there. The tests use real files in
 * temporary folders.
 */
#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "config/CConfigSettings.h"

namespace {

// Reads a throwaway file holding the given text; only the values read leave the function.
CConfigSettings ReadFrom(const std::string& text) {
  QelTest::TempFolder folder;
  CConfigSettings settings;
  settings.Read(folder.Write("Tuli.ini", text));
  return settings;
}

TEST(ConfigSettings, MissingFileReadsTheDefaults) {
  QelTest::TempFolder folder;
  CConfigSettings settings;
  // Both fields start away from their defaults, which shows that Read overwrites old values even
  // when there is no file.
  settings.graphics = 0;
  settings.streammusic = false;
  settings.Read(folder / "Tuli.ini");
  EXPECT_EQ(2, settings.graphics);
  EXPECT_TRUE(settings.streammusic);
}

TEST(ConfigSettings, StreamMusicIsTrueOnlyForTrue) {
  EXPECT_TRUE(ReadFrom("[Config]\r\nstreammusic = TRUE\r\n").streammusic);
  EXPECT_TRUE(ReadFrom("[config]\r\nStreamMusic= true\r\n").streammusic);
  // The whole word must match, letter case aside. An empty value counts as false, whereas a
  // missing key gives the default, true.
  for (const char* other : {"yes", "1", "false", "truely", "", "tru"}) {
    EXPECT_FALSE(ReadFrom(std::string("[Config]\r\nstreammusic=") + other + "\r\n").streammusic) << other;
  }
  EXPECT_TRUE(ReadFrom("[Other]\r\nstreammusic=false\r\n").streammusic);  // only section Config counts
}

TEST(ConfigSettings, GraphicsIsReadAsItStands) {
  EXPECT_EQ(0, ReadFrom("[Config]\r\ngraphics= 0\r\n").graphics);
  EXPECT_EQ(1, ReadFrom("[Config]\r\ngraphics= 1\r\n").graphics);
  EXPECT_EQ(3, ReadFrom("[Config]\r\ngraphics= 3\r\n").graphics);  // the game's renderer of its own
  EXPECT_EQ(-1, ReadFrom("[Config]\r\ngraphics= -1\r\n").graphics);
  // 4000000000 - 4294967296 = -294967296.
  EXPECT_EQ(-294967296, ReadFrom("[Config]\r\ngraphics= 4000000000\r\n").graphics);  // 32 bits wrap
  EXPECT_EQ(0, ReadFrom("[Config]\r\ngraphics= low\r\n").graphics);                  // no number reads as 0
}

TEST(ConfigSettings, WritesTheFourKeysWithALeadingBlank) {
  QelTest::TempFolder folder;
  CConfigSettings settings;
  settings.graphics = 1;
  settings.streammusic = false;
  settings.cpu = 2400;
  settings.mem = 16385;
  ASSERT_TRUE(settings.Write(folder / "Tuli.ini"));
  EXPECT_EQ("[Config]\r\ngraphics= 1\r\nstreammusic= false\r\ncpu= 2400\r\nmem= 16385\r\n",
            QelTest::ReadFileText(folder / "Tuli.ini"));
}

TEST(ConfigSettings, WriteKeepsTheGamesOwnLines) {
  QelTest::TempFolder folder;
  const std::string path = folder.Write("Tuli.ini",
                                        "hdpath = resources\r\n"
                                        "windowed = 1\r\n"
                                        "[Config]\r\n"
                                        "graphics= 0\r\n"
                                        "ccon = true ; captions\r\n");
  CConfigSettings settings;
  // Reading first carries graphics 0 through to the write, so its line comes out unchanged. The
  // file has no streammusic, so its default, true, is added together with cpu and mem after the
  // last line of the section.
  settings.Read(path);
  settings.cpu = 800;
  settings.mem = 256;
  ASSERT_TRUE(settings.Write(path));
  EXPECT_EQ(
      "hdpath = resources\r\n"
      "windowed = 1\r\n"
      "[Config]\r\n"
      "graphics= 0\r\n"
      "ccon = true ; captions\r\n"
      "streammusic= true\r\n"
      "cpu= 800\r\n"
      "mem= 256\r\n",
      QelTest::ReadFileText(path));
}

}  // namespace
