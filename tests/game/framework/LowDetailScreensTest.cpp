// The title, sign-in, replay and test screens at low detail (graphics 0: no
// alpha blending, art drawn with its colour key) show what they show with
// alpha blending (graphics 1): the sign-in screen's player and room panels
// with a saved slot chosen, the replay screen's games and movies with some
// unlocked and seen, no panel a box of the colour its see-through pixels hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ReplayProgress.h"
#include "tests/game/PictureDifference.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kSavedNode = 26;

// A save game of slot 0 made in node 26: its portrait and its room's picture
// show when the slot is chosen.
void WriteSavedSlot(const QelTest::GameDriver& game) {
  std::vector<char> bytes(303, 0);
  const uint32_t words[2] = {0xDB00000Du, static_cast<uint32_t>(kSavedNode)};
  for (size_t w = 0; w < 2; ++w) {
    for (size_t b = 0; b < 4; ++b) bytes[w * 4 + b] = static_cast<char>((words[w] >> (8 * b)) & 0xFF);
  }
  std::ofstream file(std::filesystem::path(game.GetWorkFolder()) / "SaveGame0.sav", std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Four games unlocked and three movies seen.
void WriteReplayProgress(const QelTest::GameDriver& game) {
  std::vector<char> bytes(ReplayProgress::kFileSize, 0);
  for (int index : {ReplayProgress::kDiverPuzzle, ReplayProgress::kAnglerChase, ReplayProgress::kTurnfish,
                    ReplayProgress::kBubbleCatch}) {
    bytes[static_cast<size_t>(index)] = 1;
  }
  for (int movie : {0, 7, 13}) bytes[static_cast<size_t>(ReplayProgress::kGameCount + movie)] = 1;
  std::ofstream file(std::filesystem::path(game.GetWorkFolder()) / ReplayProgress::kFileName, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Screen {
  const char* name;
  const char* node;
  // What the player does on the screen before it is looked at.
  std::function<void(QelTest::GameDriver&)> play;
};

std::vector<uint8_t> Picture(const Screen& screen, const char* graphics) {
  QelTest::GameDriver game;
  game.SetOption("graphics", graphics);
  WriteSavedSlot(game);
  WriteReplayProgress(game);
  EXPECT_TRUE(game.Start(screen.node)) << game.GetFailure();
  game.RunFrames(2);
  if (screen.play) screen.play(game);
  game.RunFrames(20);
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb = game.ReadBackBuffer(width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  return rgb;
}

TEST(LowDetailScreensTest, EachScreenShowsItsPanelsWithoutAlphaBlending) {
  const Screen screens[] = {
      {"title, waiting for a key", "titlescreen",
       [](QelTest::GameDriver& game) {
         for (int logo = 0; logo < 5 && GetMoviePlayer().IsPlaying(); ++logo) {
           game.PressKey("Space");
           game.RunFrames(2);
         }
       }},
      {"sign-in, nothing chosen", "signin", nullptr},
      {"sign-in, the saved slot chosen", "signin",
       [](QelTest::GameDriver& game) { EXPECT_TRUE(game.ClickObject("c0u")); }},
      {"sign-in, an empty slot chosen", "signin",
       [](QelTest::GameDriver& game) { EXPECT_TRUE(game.ClickObject("c3uu")); }},
      {"replay", "replay", nullptr},
      {"test", "test", nullptr},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const std::vector<uint8_t> low = Picture(screen, "0");
    const std::vector<uint8_t> medium = Picture(screen, "1");
    const QelTest::PictureDifference difference = QelTest::ComparePictures(low, medium, 800, 600);
    EXPECT_EQ(difference.differingTiles, 0)
        << "tiles of " << QelTest::PictureDifference::kTile << " pixels differ, by up to " << difference.worst
        << " on average:" << difference.where;
  }
}

}  // namespace
