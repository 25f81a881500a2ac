#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <span>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/shell/AppOptions.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

using QelTest::ReadFileText;
using QelTest::TempFolder;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A second run of the generator over a game folder keeps the options the player
// chose in TuliConfig when asked to, and brings everything else up to date.
TEST(DataSet, KeepsAnExistingOptionsFileOnlyWhenAsked) {
  TempFolder folder;
  const std::string out = folder / "run";
  const auto write = [&](bool keep) {
    DataSet data;
    data.AddRootFile(DataSet::kOptionsFile, Bytes("graphics= 2\r\n"));
    data.AddRootFile("TuliStr.txt", Bytes("new title"));
    data.KeepExistingOptions(keep);
    return data.Write(out);
  };

  ASSERT_TRUE(write(true));  // nothing there yet: written
  EXPECT_EQ("graphics= 2\r\n", ReadFileText(folder / "run/Tuli.ini"));

  folder.Write("run/Tuli.ini", "[Config]\r\ngraphics= 0\r\n");
  folder.Write("run/TuliStr.txt", "old title");
  ASSERT_TRUE(write(true));
  EXPECT_EQ("[Config]\r\ngraphics= 0\r\n", ReadFileText(folder / "run/Tuli.ini"));
  EXPECT_EQ("new title", ReadFileText(folder / "run/TuliStr.txt"));

  ASSERT_TRUE(write(false));
  EXPECT_EQ("graphics= 2\r\n", ReadFileText(folder / "run/Tuli.ini"));
}

// The generated voices are tones that say no words: a new data set starts the
// game with its captions on, read as the game reads its options file.
TEST(DataSet, ANewOptionsFileHasTheCaptionsOn) {
  const std::string text = ReadFileText(QelTest::GameDriver::PrivateDataFolder() + "/Tuli.ini");
  AppOptions options;
  TxtDataLoader().Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), options);
  EXPECT_TRUE(options.captionsOn);
  EXPECT_TRUE(options.windowed);
  EXPECT_EQ(options.hdPath, "resources");
}

}  // namespace
