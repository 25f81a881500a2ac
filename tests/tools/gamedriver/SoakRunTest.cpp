// The soak and the driver's seed: a short soak runs every node of the node
// table and the whole game without a failure, and a seed given while the game
// runs pins what the game draws next.

#include <gtest/gtest.h>

#include <sstream>

#include "QelSDK/src/foundation/Random.h"
#include "game/framework/story/NodeNames.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/SoakRun.h"

namespace {

// The nodes of the table; with `storyOnly` the rooms and mini-games (nodes 4
// to 48) alone.
int TableNodes(bool storyOnly) {
  int count = 0;
  const NodeName* names = GetNodeNames();
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    const int id = names[i].id;
    if (!storyOnly || (id >= 4 && id <= 48)) ++count;
  }
  return count;
}

TEST(SoakRunTest, ShortSoakVisitsEveryNodeAndTheWholeGame) {
  // The tour of every story room, then one random jump.
  const int rooms = TableNodes(true);
  SoakRun::Settings settings;
  settings.framesPerNode = 40;
  settings.framesPerTourRoom = 50;
  settings.framesPerJump = 500;
  settings.wholeGameFrames = rooms * 50 + 600;
  std::ostringstream log;
  SoakRun soak(log, settings);
  EXPECT_TRUE(soak.RunEveryNode()) << log.str();
  EXPECT_EQ(soak.GetNodesRun(), TableNodes(false));
  EXPECT_TRUE(soak.RunWholeGame()) << log.str();
  EXPECT_GE(soak.GetFramesRun(), 40 * TableNodes(false) + settings.wholeGameFrames);
  // Every room of the tour, then the random jumps.
  const std::string text = log.str();
  const size_t jumpsAt = text.find(" jumps");
  ASSERT_NE(jumpsAt, std::string::npos) << text;
  const size_t numberAt = text.rfind(' ', jumpsAt - 1) + 1;
  EXPECT_GT(std::stoi(text.substr(numberAt, jumpsAt - numberAt)), rooms) << text;
}

TEST(SoakRunTest, ResidentMemoryIsRead) { EXPECT_GT(SoakRun::ResidentKb(), 0); }

TEST(SoakRunTest, SeedWhileRunningReseedsTheGame) {
  QelTest::GameDriver game;
  game.SetOption("graphics", "1");
  game.SetSeed(3);
  ASSERT_TRUE(game.Start("test"));
  game.RunFrames(5);
  game.SetSeed(42);
  Qel::Random expected;
  expected.Seed(42);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Qel::GetRandom().Next(), expected.Next());
}

}  // namespace
