// The crab game on the generated data: the spouts each stage plays, picks
// right and wrong, the crabs' complaint and the replay, clicks while the
// crabs show the sequence, the skipped introduction and the way on to the
// scoop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/engine/Sound.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/minigames/crabgame/RoomCrabGame.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

class RoomCrabGameTest : public testing::Test {
 protected:
  // Whole games run at ten frames a second.
  static constexpr double kCoarseStepMs = 100;

  RoomCrabGame* Enter(uint32_t seed = 1, double stepMs = 1000.0 / 60) {
    game_.SetSeed(seed);
    game_.SetStepMs(stepMs);
    if (!game_.Start("test")) return nullptr;
    GetNodeManager().RequestNode(Node::kCrabGame);
    if (!game_.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kCrabGame; }, 10)) {
      return nullptr;
    }
    game_.RunFrames(1);
    return dynamic_cast<RoomCrabGame*>(GetNodeManager().GetNode());
  }
  bool WaitState(RoomCrabGame* room, int state, int frames = 900) {
    return game_.RunUntil([room, state] { return room->GetState() == state; }, frames);
  }
  bool Pick(int spout) { return game_.ClickObject("spoutClick" + std::to_string(spout)); }
  std::vector<int> Shown(RoomCrabGame* room) {
    return std::vector<int>(room->GetSequence().begin(), room->GetSequence().begin() + room->GetLength());
  }
  // Plays the stage's sequence back once it is the player's turn.
  void PlayStage(RoomCrabGame* room) {
    ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn));
    for (int spout : Shown(room)) ASSERT_TRUE(Pick(spout));
    EXPECT_EQ(room->GetState(), RoomCrabGame::kStageWon);
  }

  QelTest::GameDriver game_;
};

TEST_F(RoomCrabGameTest, EachStagePlaysItsOwnSpoutsAndNeverTheLast) {
  for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 12345u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RoomCrabGame* room = Enter(seed, kCoarseStepMs);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(game_.PressKey("Space"));
    for (int stage = 0; stage < RoomCrabGame::kStageCount; ++stage) {
      ASSERT_TRUE(WaitState(room, RoomCrabGame::kShowing));
      ASSERT_EQ(room->GetStage(), stage);
      const int length = RoomCrabGame::kFirstLength + stage;
      ASSERT_EQ(room->GetLength(), length);
      std::vector<int> spouts = Shown(room);
      const std::vector<int> opening(spouts.begin(), spouts.begin() + 3);
      const std::vector<int> closing(spouts.begin() + 3, spouts.end());
      std::sort(spouts.begin(), spouts.end());
      std::vector<int> expected(length);
      for (int i = 0; i < length; ++i) expected[i] = i;
      EXPECT_EQ(spouts, expected);
      if (stage == RoomCrabGame::kStageCount - 1) {
        // The last stage opens with a run of three, or closes with 5 4 3
        // after spouts 0-2.
        const std::set<std::vector<int>> runs{{2, 1, 0}, {0, 1, 2}, {3, 4, 5}, {5, 4, 3}};
        EXPECT_TRUE(runs.count(opening) || closing == std::vector<int>({5, 4, 3}));
      }
      PlayStage(room);
    }
    ASSERT_TRUE(WaitState(room, RoomCrabGame::kGameWon));
  }
}

TEST_F(RoomCrabGameTest, TheGameIsWonOnToTheScoop) {
  RoomCrabGame* room = Enter(1, kCoarseStepMs);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kShowing, 2400));
  for (int stage = 0; stage < RoomCrabGame::kStageCount; ++stage) ASSERT_NO_FATAL_FAILURE(PlayStage(room));
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kGameWon));
  EXPECT_EQ(room->FindObject("tuli") ? dynamic_cast<SpriteObject*>(room->FindObject("tuli"))->GetSequence() : -1,
            RoomCrabGame::kTuliLeaves);
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kScoop; }, 300));
  EXPECT_EQ(GetProgressState().convergedCameFrom, Node::kCrabGame);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomCrabGameTest, AWrongPickInTheSecondStageMakesTwoCrabsComplainAndShowsTheSameSequence) {
  RoomCrabGame* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game_.PressKey("Space"));
  ASSERT_NO_FATAL_FAILURE(PlayStage(room));
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn));
  ASSERT_EQ(room->GetStage(), 1);
  const std::vector<int> before = Shown(room);
  ASSERT_TRUE(Pick(before[0]));
  const int wrong = before[1] == 0 ? 1 : 0;
  ASSERT_NE(wrong, before[1]);
  ASSERT_TRUE(Pick(wrong));
  EXPECT_EQ(room->GetState(), RoomCrabGame::kWrongPick);
  EXPECT_EQ(room->GetPosition(), 0);
  // Crabs 1 and 2 complain together; crab 0 keeps quiet.
  ASSERT_NE(room->GetCrabVoice(1), nullptr);
  ASSERT_NE(room->GetCrabVoice(2), nullptr);
  EXPECT_TRUE(room->GetCrabVoice(1)->IsPlaying());
  EXPECT_TRUE(room->GetCrabVoice(2)->IsPlaying());
  EXPECT_EQ(room->GetCrabVoice(1)->GetName(), "27730");
  EXPECT_EQ(room->GetCrabVoice(2)->GetName(), "27740");
  EXPECT_FALSE(room->GetCrabVoice(0) && room->GetCrabVoice(0)->IsPlaying());
  // Once crab 1 is done the same five spouts are shown again.
  ASSERT_TRUE(game_.RunUntil([room] { return !room->GetCrabVoice(1)->IsPlaying(); }, 600));
  game_.RunFrames(1);
  EXPECT_EQ(room->GetState(), RoomCrabGame::kShowing);
  EXPECT_EQ(Shown(room), before);
  ASSERT_NO_FATAL_FAILURE(PlayStage(room));
  EXPECT_EQ(room->GetStage(), 1);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomCrabGameTest, ClicksWhileTheCrabsShowTheSequenceDoNothing) {
  RoomCrabGame* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game_.PressKey("Space"));
  ASSERT_EQ(room->GetState(), RoomCrabGame::kShowing);
  const std::vector<int> shown = Shown(room);
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetPosition() == 2; }, 200));
  for (int spout = 0; spout < RoomCrabGame::kSpoutCount; ++spout) {
    ASSERT_TRUE(Pick(spout));
    EXPECT_EQ(room->GetState(), RoomCrabGame::kShowing);
  }
  EXPECT_EQ(Shown(room), shown);
  // The sequence goes on to its end regardless; then the player's clicks count.
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn, 400));
  EXPECT_EQ(room->GetPosition(), 0);
  ASSERT_TRUE(Pick(shown[0]));
  EXPECT_EQ(room->GetPosition(), 1);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomCrabGameTest, SpaceSkipsTheIntroductionAtAnyOfItsSteps) {
  for (int state : {RoomCrabGame::kIntroLine, RoomCrabGame::kWaitingForSwipe, RoomCrabGame::kSecondLine}) {
    SCOPED_TRACE("state " + std::to_string(state));
    RoomCrabGame* room = Enter();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(WaitState(room, state));
    ASSERT_TRUE(game_.PressKey("Space"));
    EXPECT_EQ(room->GetState(), RoomCrabGame::kShowing);
    EXPECT_EQ(room->GetStage(), 0);
    EXPECT_TRUE(room->GetTimer()->IsRunning());
    EXPECT_FALSE(room->GetMainVoice() && room->GetMainVoice()->IsPlaying());
    ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn, 400));
  }
}

// Art where the crab's swipe loops back before Tuli's start has ended must
// not start the swipe again and again.
TEST_F(RoomCrabGameTest, TheSwipeHappensOnceHoweverOftenTheCrabLoops) {
  RoomCrabGame* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kWaitingForSwipe));
  auto* tuli = dynamic_cast<SpriteObject*>(room->FindObject("tuli"));
  auto* crab = dynamic_cast<SpriteObject*>(room->FindObject("crab0"));
  ASSERT_NE(tuli, nullptr);
  ASSERT_NE(crab, nullptr);
  ASSERT_TRUE(game_.RunUntil([tuli] { return tuli->GetSequence() == RoomCrabGame::kTuliStartles; }, 200));
  // The crab loops every few frames, far more often than Tuli's start lasts;
  // Tuli's start still ends and the second line follows.
  constexpr int kLoops = 200;
  int loops = 0;
  while (room->GetState() == RoomCrabGame::kWaitingForSwipe && loops < kLoops) {
    room->OnSequenceLoop(crab);
    game_.RunFrames(3);
    ++loops;
  }
  EXPECT_LT(loops, kLoops);
  EXPECT_EQ(room->GetState(), RoomCrabGame::kSecondLine);
}

// Tuli's hint at the player's first turn may still be playing when the stage
// is won. Its end counts as Tuli's line: the next stage starts at once, while
// the crab still talks, and Tuli's answer to the crab is left out.
TEST_F(RoomCrabGameTest, AHintStillPlayingWhenTheStageIsWonStartsTheNextStageAtOnce) {
  RoomCrabGame* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game_.PressKey("Space"));
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn));
  CCSound* hint = room->GetMainVoice();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->IsPlaying());
  // The last pick comes as the hint is about to end, so that the hint ends
  // before the crab's short praise does.
  const std::vector<int> spouts = Shown(room);
  for (size_t i = 0; i + 1 < spouts.size(); ++i) ASSERT_TRUE(Pick(spouts[i]));
  Qel::Sound* hintSound = hint->GetSound();
  ASSERT_NE(hintSound, nullptr);
  ASSERT_TRUE(
      game_.RunUntil([hintSound] { return hintSound->GetLengthMs() - hintSound->GetPlayPositionMs() < 500; }, 900));
  ASSERT_TRUE(Pick(spouts.back()));
  ASSERT_EQ(room->GetState(), RoomCrabGame::kStageWon);
  ASSERT_TRUE(hint->IsPlaying());
  CCSound* crab = room->GetCrabVoice(0);
  ASSERT_NE(crab, nullptr);
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetStage() == 1; }, 600));
  EXPECT_EQ(room->GetState(), RoomCrabGame::kShowing);
  EXPECT_EQ(room->GetLength(), 5);
  EXPECT_TRUE(crab->IsPlaying());
  // The crab's line ends during the new stage and changes nothing.
  ASSERT_TRUE(game_.RunUntil([crab] { return !crab->IsPlaying(); }, 600));
  game_.RunFrames(5);
  EXPECT_EQ(room->GetStage(), 1);
  EXPECT_EQ(room->GetMainVoice(), hint);
  ASSERT_TRUE(WaitState(room, RoomCrabGame::kPlayerTurn));
  EXPECT_EQ(room->GetStage(), 1);
}

TEST_F(RoomCrabGameTest, TheExitButtonAsksTheQuitQuestion) {
  RoomCrabGame* room = Enter();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->GetReplayButton());
  ASSERT_TRUE(game_.ClickObject("exitbut"));
  EXPECT_TRUE(room->IsQuitQuestionPending());
  EXPECT_EQ(game_.CurrentNode(), Node::kCrabGame);
}

}  // namespace
