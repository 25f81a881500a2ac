// The ways out of the mini-games on the generated data, as the player sees
// them in both modes: the button that leaves (exit in story mode, back to the
// replay screen in replay mode) lies whole on the screen, below the caption
// bar, and clear of the score and level displays the game places itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kCaptionBarHeight = 40;

bool Overlap(const Qel::Box3& a, const Qel::Box3& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

struct Game {
  int node;
  // The displays the room places (backgrounds of its number displays).
  std::vector<std::string> displays;
};

const Game kGames[] = {
    {Node::kAngler, {"levelNumDispBG"}},
    {Node::kBubbleCatch, {"scoreNumDispBG", "hiscoreNumDispBG", "bublevelNumDispBG"}},
    {Node::kRideCurrent, {"levelNumDispBG"}},
    {Node::kJellyfishGame, {"levelNumDispBG"}},
    {Node::kTikiSequence, {"scoreNumDispBG"}},
    {Node::kTurnfish, {"levelNumDispBG"}},
    {Node::kDiverCU, {}},
};

void CheckWayOut(QelTest::GameDriver& game, const Game& tested, const std::string& button) {
  const std::string where = "node " + std::to_string(tested.node) + " " + button;
  ASSERT_TRUE(game.IsObjectVisible(button)) << where;
  const Qel::Box3 way = game.FindObject(button)->GetBounds();
  EXPECT_GE(way.x1, 0) << where;
  EXPECT_GE(way.y1, kCaptionBarHeight) << where;
  EXPECT_LE(way.x2, kScreenWidth) << where;
  EXPECT_LE(way.y2, kScreenHeight) << where;
  for (const std::string& display : tested.displays) {
    if (!game.IsObjectVisible(display)) continue;
    EXPECT_FALSE(Overlap(way, game.FindObject(display)->GetBounds())) << where << " covers " << display;
  }
}

TEST(MiniGameWaysOutTest, TheExitOfStoryModeCoversNothing) {
  for (const Game& tested : kGames) {
    QelTest::GameDriver game;
    ASSERT_TRUE(game.Start(FindNodeName(tested.node)->name));
    ASSERT_TRUE(game.RunUntil([&] { return GetNodeManager().GetCurrentId() == tested.node; }, 5));
    game.RunFrames(2);
    CheckWayOut(game, tested, "exitbut");
  }
}

TEST(MiniGameWaysOutTest, TheWayBackOfReplayModeCoversNothing) {
  for (const Game& tested : kGames) {
    QelTest::GameDriver game;
    ASSERT_TRUE(game.Start("replay"));
    game.RunFrames(2);
    GetNodeManager().RequestNode(tested.node);
    ASSERT_TRUE(game.RunUntil([&] { return GetNodeManager().GetCurrentId() == tested.node; }, 5));
    game.RunFrames(2);
    bool shown = false;
    for (const std::string& display : tested.displays) shown = shown || game.IsObjectVisible(display);
    EXPECT_TRUE(tested.displays.empty() || shown) << "node " << tested.node << " shows no display";
    CheckWayOut(game, tested, "replaybut");
  }
}

}  // namespace
