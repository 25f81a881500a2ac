// The angler chase's rules in the running game (story mode, map 0, the
// introduction skipped): turbo, the mouse, progress in and out of the light,
// catches by the angler and by patrol fish, the progress display's win, the
// patrol routes, the light on the fish's heading and the comment chains.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/shell/MouseInputRecord.h"
#include "game/framework/story/NodeIds.h"
#include "game/minigames/angler/AnglerBelvan.h"
#include "game/minigames/angler/AnglerChaseFish.h"
#include "game/minigames/angler/AnglerGame.h"
#include "game/minigames/angler/AnglerLusa.h"
#include "game/minigames/angler/AnglerPatrolFish.h"
#include "game/minigames/angler/RoomAngler.h"
#include "tests/game/EnterNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Starts the game for each test and leaves it in the angler room with the introduction over. The
// tests then place the characters by hand, run frames and compare the chase's state with the
// game's own clock, so their bounds do not depend on how long a frame takes.
class AnglerGameTest : public testing::Test {
 protected:
  void SetUp() override {
    // The count lasts the whole run: each test starts it afresh.
    AnglerGame::OutOfLightMs() = 0;
    ASSERT_TRUE(game_.Start("angler"));
    // The room is asked for only after the game has run frames and entered its node.
    game_.RunFrames(2);
    room_ = dynamic_cast<RoomAngler*>(GetNodeManager().GetNode());
    ASSERT_NE(room_, nullptr);
    // Space ends the introduction, as the next check confirms.
    ASSERT_TRUE(game_.PressKey("Space"));
    ASSERT_FALSE(room_->IsIntroRunning());
    chase_ = room_->GetGame();
    // The mouse on the border: Belvan stays where he is put.
    game_.MoveMouse(0, 0);
    // Lets the game take in the new mouse position before the test begins.
    game_.RunFrames(1);
  }

  // Lusa far from the light and out of the angler's reach, so that nothing
  // happens that a test does not make.
  void Quiet() {
    // Tuning is read as a copy, changed and set as a whole. Tests that tune further start from
    // GetTuning again, so the zero radii stay in force. Catches remain possible: tests make them
    // by placing characters about 11 pixels apart. The count of time out of the light goes on as
    // well.
    AnglerGame::Tuning tuning = chase_->GetTuning();
    tuning.lusaRadius = 0;
    tuning.belvanRadius = 0;
    chase_->SetTuning(tuning);
    chase_->GetLusa()->SetPosition(760.0f, 560.0f);
    chase_->GetBelvan()->SetPosition(100.0f, 300.0f);
    chase_->GetAngler()->SetPosition(400.0f, 100.0f);
  }

  QelTest::GameDriver game_;
  // Both pointers lead to the current visit's objects. A test that leaves the room must fetch them
  // again before using them.
  RoomAngler* room_ = nullptr;
  AnglerGame* chase_ = nullptr;
};

TEST_F(AnglerGameTest, TurboStopsPastTwoSecondsAndTheMeterDrainsAsFast) {
  Quiet();
  MouseInputRecord left;
  room_->OnMouseDown(left);
  EXPECT_TRUE(chase_->IsTurboOn());
  const int start = game_.GetTime();
  // The button stays down throughout; turbo has to end by itself within 300 frames.
  ASSERT_TRUE(game_.RunUntil([this] { return !chase_->IsTurboOn(); }, 300));
  const int held = game_.GetTime() - start;
  // Turbo lasts until the meter is past the limit, not just at it, so the time held may overshoot
  // a little; 40 ms are allowed for that.
  EXPECT_GT(chase_->GetTurboMeter(), AnglerGame::kTurboLimitMs);
  EXPECT_GE(held, AnglerGame::kTurboLimitMs);
  EXPECT_LE(held, AnglerGame::kTurboLimitMs + 40);
  // Still held, still off.
  game_.RunFrames(30);
  EXPECT_FALSE(chase_->IsTurboOn());
  room_->OnMouseUp(left);
  const int meter = chase_->GetTurboMeter();
  const int before = game_.GetTime();
  game_.RunFrames(60);
  // The meter loses one for each millisecond and stops at zero: from 2010, a run of 1000 ms would
  // leave 1010.
  EXPECT_EQ(chase_->GetTurboMeter(), std::max(0, meter - (game_.GetTime() - before)));
}

TEST_F(AnglerGameTest, TheMouseOnTheWindowsBorderLeavesBelvanAlone) {
  Quiet();
  AnglerBelvan* belvan = chase_->GetBelvan();
  // One coordinate at 0 is enough to count as the border, so each is tried with the other well
  // inside.
  for (const auto& [x, y] : {std::pair{0, 300}, std::pair{400, 0}}) {
    game_.MoveMouse(x, y);
    game_.RunFrames(20);
    EXPECT_FLOAT_EQ(belvan->GetX(), 100.0f) << x << "," << y;
    EXPECT_FLOAT_EQ(belvan->GetY(), 300.0f) << x << "," << y;
  }
  // One pixel in from the border the mouse counts again, and Belvan swims left from 100.
  game_.MoveMouse(1, 300);
  game_.RunFrames(20);
  EXPECT_LT(belvan->GetX(), 100.0f);
}

TEST_F(AnglerGameTest, BelvanFollowsTheMouseKeptOffTheEdge) {
  Quiet();
  game_.MoveMouse(790, 300);
  // The target is held 25 pixels inside the field.
  ASSERT_TRUE(game_.RunUntil([this] { return chase_->GetBelvan()->GetX() > 770.0f; }, 900));
  // Gives him time to settle, since the wait above ends as soon as he passes 770.
  game_.RunFrames(30);
  // 25 pixels in from a field 800 wide is 775, short of the mouse at 790.
  EXPECT_NEAR(chase_->GetBelvan()->GetX(), 775.0f, 2.5f);
}

TEST_F(AnglerGameTest, LusaInTheLightGainsTheRatioPerMillisecond) {
  Quiet();
  AnglerGame::Tuning tuning = chase_->GetTuning();
  // With a ratio of 2 each gain is even, which the remainder check below relies on. The great
  // length keeps the win out of reach.
  tuning.progressRatio = 2;
  tuning.gameLength = 100000;
  chase_->SetTuning(tuning);
  AnglerChaseFish* angler = chase_->GetAngler();
  game_.RunFrames(1);
  const int before = game_.GetTime();
  const int progress = chase_->GetProgress();
  // Lusa stays under the light for the next frames.
  game_.RunUntil(
      [&] {
        // The condition serves as a hook that runs between frames: it puts Lusa back under the
        // moving light and returns false, so that all ten frames run.
        chase_->GetLusa()->SetPosition(angler->GetLight()->GetX(), angler->GetLight()->GetY());
        return false;
      },
      10);
  // Placed after the step of the first of those frames: nine steps lit.
  EXPECT_GT(chase_->GetProgress(), progress);
  EXPECT_EQ((chase_->GetProgress() - progress) % 2, 0);
  // An upper bound, as not every frame is lit: if the ten frames took 170 ms, at most 340 could be
  // gained.
  EXPECT_LE(chase_->GetProgress() - progress, 2 * (game_.GetTime() - before));
  // Time in the light sets the count back to zero.
  EXPECT_EQ(chase_->GetOutOfLightMs(), 0);
}

TEST_F(AnglerGameTest, ProgressDrainsOnlyAfterTenSecondsOutOfTheLight) {
  Quiet();
  // 20000 is far above the 2500 of the game's data, so the length is raised along with it to keep
  // the game from being won.
  chase_->SetProgress(20000);
  AnglerGame::Tuning tuning = chase_->GetTuning();
  tuning.gameLength = 100000;
  chase_->SetTuning(tuning);
  ASSERT_TRUE(game_.RunUntil([this] { return chase_->GetOutOfLightMs() > AnglerGame::kOutOfLightGraceMs - 200; }, 900));
  // Still within the grace, so nothing may be lost yet.
  EXPECT_EQ(chase_->GetProgress(), 20000);
  ASSERT_TRUE(game_.RunUntil([this] { return chase_->GetOutOfLightMs() > AnglerGame::kOutOfLightGraceMs; }, 60));
  // Measured only once the grace is over, so that the loss can be compared exactly: one point for
  // each millisecond.
  const int progress = chase_->GetProgress();
  const int before = game_.GetTime();
  game_.RunFrames(60);
  EXPECT_EQ(progress - chase_->GetProgress(), game_.GetTime() - before);
}

TEST_F(AnglerGameTest, TheTimeOutOfTheLightCarriesIntoTheNextVisit) {
  Quiet();
  ASSERT_TRUE(
      game_.RunUntil([this] { return chase_->GetOutOfLightMs() > AnglerGame::kOutOfLightGraceMs - 1000; }, 900));
  // The count is held by a static of AnglerGame, not by the room, and so survives the change of
  // node below.
  const int outOfLight = chase_->GetOutOfLightMs();
  ASSERT_TRUE(QelTest::EnterNode(game_, Node::kAbyss));
  ASSERT_TRUE(QelTest::EnterNode(game_, Node::kAngler));
  // Coming back makes a new visit, so room and chase are fetched anew.
  room_ = dynamic_cast<RoomAngler*>(GetNodeManager().GetNode());
  ASSERT_NE(room_, nullptr);
  ASSERT_TRUE(game_.PressKey("Space"));
  chase_ = room_->GetGame();
  // Not equal but at least, since frames out of the light may have run in between.
  EXPECT_GE(chase_->GetOutOfLightMs(), outOfLight);
  // Lusa starts the new game out of the light: its progress drains within the second
  // left of the grace, not ten seconds from now.
  Quiet();
  chase_->SetProgress(20000);
  AnglerGame::Tuning tuning = chase_->GetTuning();
  tuning.gameLength = 100000;
  chase_->SetTuning(tuning);
  // Less than a second of grace is left, which 90 frames are meant to outlast. Had the count
  // started again from zero, the progress would still be 20000.
  game_.RunFrames(90);
  EXPECT_LT(chase_->GetProgress(), 20000);
}

TEST_F(AnglerGameTest, ThePatrolFishsTouchKeepsTheProgressAndTheAnglersCostsIt) {
  Quiet();
  // Adds a fish the way a data line would; the new one is last in the list. The value starts with
  // its position, and the closing 0 means no route points follow.
  ASSERT_TRUE(chase_->OnTxtLine("patrolfish", "300 300 50 0 0"));
  AnglerPatrolFish* squid = chase_->GetPatrolFish().back().get();
  AnglerBelvan* belvan = chase_->GetBelvan();
  belvan->SetPosition(310.0f, 300.0f);
  chase_->SetProgress(900);
  game_.RunFrames(1);
  EXPECT_TRUE(belvan->IsFleeing());
  // Exact, because Lusa is out of the light and the grace still runs: no gain and no drain blurs
  // the result.
  EXPECT_EQ(chase_->GetProgress(), 900);
  // No comment is spoken for a patrol fish's touch; 0 stands for no cue.
  EXPECT_EQ(chase_->GetCommentCue(), 0);
  EXPECT_EQ(belvan->GetSwimSpeed(), 240.0f);  // twice his own speed
  ASSERT_TRUE(game_.RunUntil([belvan] { return !belvan->IsFleeing(); }, 900));
  EXPECT_EQ(belvan->GetSwimSpeed(), 120.0f);
  // Out of the way, so that the next catch can only be the angler's.
  squid->SetPosition(700.0f, 100.0f);

  belvan->SetPosition(400.0f, 400.0f);
  chase_->GetAngler()->SetPosition(410.0f, 405.0f);
  game_.RunFrames(1);
  EXPECT_TRUE(belvan->IsFleeing());
  EXPECT_EQ(chase_->GetProgress(), 0);
  // One of three lines may be chosen, so the cue is checked as a range.
  EXPECT_GE(chase_->GetCommentCue(), 14237);
  EXPECT_LE(chase_->GetCommentCue(), 14239);
}

TEST_F(AnglerGameTest, TheAnglerCatchingLusaMakesHerFleeWithACaughtLine) {
  Quiet();
  chase_->SetProgress(700);
  chase_->GetLusa()->SetPosition(200.0f, 450.0f);
  chase_->GetAngler()->SetPosition(205.0f, 460.0f);
  game_.RunFrames(1);
  EXPECT_TRUE(chase_->GetLusa()->IsFleeing());
  EXPECT_GE(chase_->GetCommentCue(), 14234);
  EXPECT_LE(chase_->GetCommentCue(), 14236);
  // At least, not exactly: so close to the angler Lusa may be in its light and gain. What matters
  // is that her being caught costs nothing.
  EXPECT_GE(chase_->GetProgress(), 700);
}

TEST_F(AnglerGameTest, LusaCaughtWhileBelvansCaughtLinePlaysCutsItShort) {
  Quiet();
  AnglerChaseFish* angler = chase_->GetAngler();
  chase_->GetBelvan()->SetPosition(400.0f, 400.0f);
  angler->SetPosition(410.0f, 405.0f);
  game_.RunFrames(1);
  ASSERT_TRUE(chase_->GetBelvan()->IsFleeing());
  // Lusa's cues, 14234 to 14236, do not overlap with these, so the checks at the end pass only if
  // the cue was replaced.
  ASSERT_GE(chase_->GetCommentCue(), 14237);
  ASSERT_LE(chase_->GetCommentCue(), 14239);
  chase_->GetLusa()->SetPosition(200.0f, 450.0f);
  angler->SetPosition(205.0f, 460.0f);
  game_.RunFrames(1);
  EXPECT_TRUE(chase_->GetLusa()->IsFleeing());
  EXPECT_GE(chase_->GetCommentCue(), 14234);
  EXPECT_LE(chase_->GetCommentCue(), 14236);
}

TEST_F(AnglerGameTest, TheLastOfTenSegmentsWinsAtNineTenths) {
  // The data: ratio 1, length 2500, ten segments of 250.
  ASSERT_EQ(chase_->GetWinThreshold(), 2500);
  // 2249 / 250 is 8 in whole numbers and 2250 / 250 is 9, the last index of ten. That wins the
  // game at nine tenths of the length. No frame runs in between, so the progress stays as set.
  chase_->SetProgress(2249);
  EXPECT_EQ(chase_->UpdateProgressDisplay(10), 8);
  EXPECT_FALSE(chase_->IsWon());
  chase_->SetProgress(2250);
  EXPECT_EQ(chase_->UpdateProgressDisplay(10), 9);
  EXPECT_TRUE(chase_->IsWon());
  chase_->SetProgress(2500);
  // 2500 / 250 would be 10; the index is held at the last segment.
  EXPECT_EQ(chase_->UpdateProgressDisplay(10), 9);
}

TEST_F(AnglerGameTest, AFishWithoutARouteStaysPut) {
  Quiet();
  ASSERT_TRUE(chase_->OnTxtLine("patrolfish", "600 400 50 0 0"));
  AnglerPatrolFish* squid = chase_->GetPatrolFish().back().get();
  game_.RunFrames(60);
  EXPECT_FLOAT_EQ(squid->GetX(), 600.0f);
  EXPECT_FLOAT_EQ(squid->GetY(), 400.0f);
  EXPECT_EQ(squid->GetPatrolIndex(), 0);
}

TEST_F(AnglerGameTest, PatrolFishSwimTheirRouteRound) {
  Quiet();
  ASSERT_TRUE(chase_->OnTxtLine("patrolfish", "575 125 200 0 2 575 125 675 125"));
  AnglerPatrolFish* squid = chase_->GetPatrolFish().back().get();
  // The fish starts on its first point, so that point counts as reached at once and the index
  // moves to 1.
  ASSERT_TRUE(game_.RunUntil([squid] { return squid->GetPatrolIndex() == 1; }, 10));
  ASSERT_TRUE(game_.RunUntil([squid] { return squid->GetX() > 670.0f; }, 120));
  // After the second point, 100 pixels further on, the index wraps to 0 and the fish swims back.
  // The waits build on one another, so their order matters.
  ASSERT_TRUE(game_.RunUntil([squid] { return squid->GetPatrolIndex() == 0; }, 120));
  ASSERT_TRUE(game_.RunUntil([squid] { return squid->GetX() < 580.0f; }, 120));
}

TEST_F(AnglerGameTest, TheLightFollowsTheAnglersHeading) {
  Quiet();
  AnglerChaseFish* angler = chase_->GetAngler();
  for (int frame : {1, 4, 8}) {
    angler->PlaySequence(frame);
    // Placed directly, without running a frame in which the angler could swim on or turn. On frame
    // 1 the offset is zero, which puts the light on the fish itself.
    angler->PlaceLight();
    const Qel::Point offset = AnglerChaseFish::LightOffset(frame);
    EXPECT_FLOAT_EQ(angler->GetLight()->GetX(), angler->GetX() + static_cast<float>(offset.x)) << frame;
    EXPECT_FLOAT_EQ(angler->GetLight()->GetY(), angler->GetY() + static_cast<float>(offset.y)) << frame;
  }
  EXPECT_TRUE(angler->GetLight()->IsShown());
}

TEST_F(AnglerGameTest, CommentsChainByTheirCue) {
  struct Case {
    int cue;
    int next;
  };
  for (const Case& c : {Case{14084, 14085}, Case{14085, 14086}, Case{14086, 0}, Case{14130, 14160}, Case{14170, 14180},
                        Case{14180, 14190}, Case{14190, 0}, Case{14220, 14230}, Case{14237, 0}, Case{28060, 0}}) {
    EXPECT_EQ(AnglerGame::NextCommentCue(c.cue), c.next) << c.cue;
  }
}

}  // namespace
