// The abyss after the angler chase (node 22): a stand-in node is shown as
// node 22, so that no chase has to be played, and the abyss requested from it.
// The first return from a won chase plays the mask-reading movie before the
// pair swims in; later returns play the after-chase conversation instead.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomAbyss.h"
#include "game/rooms/RoomAbyssData.h"
#include "game/screens/TestNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kAngler = 22;
constexpr int kAbyss = 21;

class AbyssReturnTest : public testing::Test {
 protected:
  void SetUp() override {
    game_.SetOption("ccon", "1");
    ASSERT_TRUE(game_.Start("test"));
    gRoomAbyssData.Reset();
  }

  // Shows the stand-in angler chase, then the abyss as the chase's end would.
  RoomAbyss* ReturnFromAngler(bool won) {
    // The stand-in starts a new story: the progress is set after it.
    EXPECT_TRUE(game_.ShowNode(kAngler, [] { return std::make_unique<TestNode>(); }));
    ProgressState& progress = GetProgressState();
    progress.thread = ProgressState::kOceanThread;
    progress.anglerVisited = 1;
    progress.anglerGameWon = won ? 1 : 0;
    progress.oceanCameFrom = kAngler;
    GetNodeManager().RequestNode(kAbyss);
    game_.RunFrames(2);
    return dynamic_cast<RoomAbyss*>(GetNodeManager().GetNode());
  }

  static std::string Caption() {
    GameNode* node = GetNodeManager().GetNode();
    TextObject* text = node ? node->GetCaptionText() : nullptr;
    return text && text->IsShown() ? text->GetText() : "";
  }

  QelTest::GameDriver game_;
};

TEST_F(AbyssReturnTest, AWonChasePlaysTheReadingMovieOnceBeforeTheEntrance) {
  RoomAbyss* room = ReturnFromAngler(true);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetState(), RoomAbyss::kMovieShows);
  EXPECT_TRUE(GetMoviePlayer().IsPlaying());
  EXPECT_EQ(gRoomAbyssData.readMaskSeen, 1);
  ASSERT_TRUE(game_.RunUntil([] { return !GetMoviePlayer().HasMovie(); }, 200));
  game_.RunFrames(1);
  EXPECT_EQ(room->GetState(), RoomAbyss::kSwimmingIn);
  // Both arrive: the introduction, never heard yet, comes first.
  ASSERT_TRUE(game_.RunUntil([&] { return room->GetState() == RoomAbyss::kTalk; }, 600));
  EXPECT_EQ(gRoomAbyssData.introHeard, 1);
  EXPECT_EQ(Caption(), "It is so dark down here.");
  EXPECT_TRUE(game_.IsObjectVisible("moonfish"));

  // A later return: no movie, the after-win conversation once both are in.
  room = ReturnFromAngler(true);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetState(), RoomAbyss::kSwimmingIn);
  EXPECT_FALSE(GetMoviePlayer().HasMovie());
  ASSERT_TRUE(game_.RunUntil([&] { return room->GetState() == RoomAbyss::kTalk; }, 600));
  EXPECT_EQ(Caption(), "Now I can read the mask!");
}

TEST_F(AbyssReturnTest, ALostChaseComesBackWithoutMovieOrLight) {
  gRoomAbyssData.introHeard = 1;
  RoomAbyss* room = ReturnFromAngler(false);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetState(), RoomAbyss::kSwimmingIn);
  EXPECT_FALSE(GetMoviePlayer().HasMovie());
  EXPECT_EQ(gRoomAbyssData.readMaskSeen, 0);
  EXPECT_FALSE(game_.IsObjectVisible("moonfish"));
  ASSERT_TRUE(game_.RunUntil([&] { return room->GetState() == RoomAbyss::kTalk; }, 600));
  EXPECT_EQ(Caption(), "The angler was too fast.");
  ASSERT_TRUE(game_.RunUntil([&] { return room->GetState() == RoomAbyss::kFree; }, 600));
}

struct RemarkCase {
  uint8_t torpedo, anglerVisited, anglerWon, moonfish, turtles;
  int offset;
};

class AbyssRemarkTest : public testing::TestWithParam<RemarkCase> {};

TEST_P(AbyssRemarkTest, TheFirstStepNotReachedPicksTheRemark) {
  const RemarkCase& c = GetParam();
  ProgressState& progress = GetProgressState();
  const ProgressState saved = progress;
  progress.subChaseTorpedoReached = c.torpedo;
  progress.anglerVisited = c.anglerVisited;
  progress.anglerGameWon = c.anglerWon;
  progress.moonfishVisited = c.moonfish;
  progress.turtlesReached = c.turtles;
  EXPECT_EQ(RoomAbyss::RemarkFor(10), 10 + c.offset);
  EXPECT_EQ(RoomAbyss::RemarkFor(20), 20 + c.offset);
  progress = saved;
}

INSTANTIATE_TEST_SUITE_P(Steps, AbyssRemarkTest,
                         testing::Values(RemarkCase{0, 1, 1, 1, 1, 0}, RemarkCase{1, 0, 1, 1, 1, 1},
                                         RemarkCase{1, 1, 0, 1, 1, 2}, RemarkCase{1, 1, 1, 0, 1, 3},
                                         RemarkCase{1, 1, 1, 1, 0, 4}, RemarkCase{1, 1, 1, 1, 1, 5}));

}  // namespace
