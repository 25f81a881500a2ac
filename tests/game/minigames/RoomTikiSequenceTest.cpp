// The tiki pattern game on the generated data: blank slots filled from the
// pattern's rhythm, the untimed first click and the timed later ones, clicks
// recorded ahead of Tuli, the level wrap after level 7, the story win and the
// tuning keys the game cannot do without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/tiki/RoomTikiSequence.h"
#include "game/minigames/tiki/RoomTikiSequenceData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Plays the tiki pattern room through a GameDriver by clicking the map, to start an attempt, and
// then the tikis of the pattern. EnterIdle brings the room to the state where the map can be
// clicked, StartAttempt opens an attempt, and PlayPattern answers it entry by entry from the
// pattern the room reports. A finished pattern leads to the cheer and the closing, a wrong or late
// click to the failure states and back to idle. A small subclass of the room changes single data
// lines to test the tuning keys.
constexpr int kTikiMaxFrames = 3000;
// Tuli's cheers: the completion that wins the game, and every other one.
constexpr int kWinningCheer = 23;
constexpr int kEverydayCheer = 21;

class RoomTikiSequenceTest : public testing::Test {
 protected:
  // The room from the test node (story mode) or the replay screen, past its
  // return-visit line: the map glows.
  RoomTikiSequence* EnterIdle(bool replay = false) {
    if (!game_.Start(replay ? "replay" : "test")) return nullptr;
    game_.RunFrames(2);
    // The story thread and the introHeard flag are set before the room is shown, because they
    // decide how it opens. With the flag at 1 it goes to idle without the long explanation.
    if (!replay) GetProgressState().thread = ProgressState::kTankThread;
    gRoomTikiSequenceData.introHeard = 1;
    if (!game_.ShowNode(Node::kTikiSequence, [] { return std::make_unique<RoomTikiSequence>(); })) return nullptr;
    if (!game_.RunUntil([] { return Room() && Room()->GetGameState() == RoomTikiSequence::kIdle; }, kTikiMaxFrames)) {
      return nullptr;
    }
    return Room();
  }
  // Gives null when another node is current, for example after the story win, so the waits test it
  // before they ask for the state.
  static RoomTikiSequence* Room() { return dynamic_cast<RoomTikiSequence*>(GetNodeManager().GetNode()); }

  bool StartAttempt() {
    // The state is read right after the click with no wait, so the map must be clickable already;
    // call this when the room is idle.
    return game_.ClickObject("Map") && Room()->GetGameState() == RoomTikiSequence::kAwaitFirstClick;
  }
  bool ClickTiki(int tiki) { return game_.ClickObject("Tiki" + std::to_string(tiki)); }
  bool RunUntilState(int state) {
    return game_.RunUntil([state] { return Room() && Room()->GetGameState() == state; }, kTikiMaxFrames);
  }
  // The tiki entry `index` of the current pattern stands for.
  static int Expected(int index) { return std::abs(Room()->GetPattern()[index]); }
  // Clicks the pattern entry by entry, waiting for Tuli each time.
  bool PlayPattern() {
    for (int i = 0; i < RoomTikiSequence::kStripLength; ++i) {
      if (!ClickTiki(Expected(i))) return false;
      // There is no wait after the last entry, since no further click is awaited then and the wait
      // would run out. The caller waits for the state it expects.
      if (i + 1 < RoomTikiSequence::kStripLength && !RunUntilState(RoomTikiSequence::kAwaitNextClick)) return false;
    }
    return true;
  }
  int TuliSequence() {
    auto* tuli = dynamic_cast<SpriteObject*>(game_.FindObject("Tuli"));
    // -1 is no sequence number, so a missing object or one that is not a sprite fails the
    // comparison and does not crash.
    return tuli ? tuli->GetSequence() : -1;
  }
  int SlotSequence(int slot) {
    auto* object = dynamic_cast<SpriteObject*>(game_.FindObject("Pattern" + std::to_string(slot)));
    return object ? object->GetSequence() : -1;
  }

  QelTest::GameDriver game_;
};

TEST_F(RoomTikiSequenceTest, TheTableHoldsEveryLevelsPatternsWithOneToThreeBlanks) {
  int rows = 0;
  for (int level = 0; level < RoomTikiSequence::kLevelCount; ++level) {
    // The rows of the levels lie one after another without a gap, so a level must start at the sum
    // of the counts before it. At the end the sum must be the whole table.
    EXPECT_EQ(RoomTikiSequence::PatternStart(level), rows) << "level " << level;
    rows += RoomTikiSequence::PatternCount(level);
    for (int r = 0; r < RoomTikiSequence::PatternCount(level); ++r) {
      const auto& pattern = RoomTikiSequence::PatternRow(RoomTikiSequence::PatternStart(level) + r);
      int blanks = 0;
      for (int v : pattern) {
        EXPECT_TRUE(std::abs(v) >= 1 && std::abs(v) <= RoomTikiSequence::kTikiCount);
        if (v < 0) ++blanks;
      }
      EXPECT_GE(blanks, 1);
      EXPECT_LE(blanks, 3);
    }
  }
  EXPECT_EQ(rows, RoomTikiSequence::kPatternRows);
}

TEST_F(RoomTikiSequenceTest, ABlankSlotIsFilledByTheTikiTheRhythmCallsFor) {
  RoomTikiSequence* room = EnterIdle(true);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(StartAttempt());
  const RoomTikiSequence::Pattern pattern = room->GetPattern();
  for (int j = 1; j < RoomTikiSequence::kStripLength; ++j) {
    EXPECT_EQ(SlotSequence(j), pattern[j] > 0 ? pattern[j] : 0) << "slot " << j;
  }
  // Slot 0 is marked as the one to fill.
  EXPECT_EQ(SlotSequence(0), pattern[0] > 0 ? pattern[0] + 12 : 12);
  ASSERT_TRUE(PlayPattern());
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kClosingLine));
  EXPECT_EQ(room->GetTotalWins(), 1);
  EXPECT_EQ(room->GetLevel(), 1);
}

TEST_F(RoomTikiSequenceTest, AWrongTikiInABlankSlotEndsTheAttempt) {
  RoomTikiSequence* room = EnterIdle();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(StartAttempt());
  // Finds the first blank slot. The loop needs no bound because each row of the table has at least
  // one negative entry, which the table test checks.
  int blank = 0;
  while (room->GetPattern()[blank] > 0) ++blank;
  for (int i = 0; i < blank; ++i) {
    ASSERT_TRUE(ClickTiki(Expected(i)));
    ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAwaitNextClick));
  }
  // Takes the next tiki in number, and the last one wraps round to 1, so the click is wrong but
  // still names a real tiki.
  ASSERT_TRUE(ClickTiki(Expected(blank) % RoomTikiSequence::kTikiCount + 1));
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAfterFailure));
  // The step stays on the entry that was missed; it does not move on for a wrong answer.
  EXPECT_EQ(room->GetStep(), blank);
  EXPECT_EQ(room->GetTotalWins(), 0);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIdle));
  EXPECT_EQ(room->GetLevel(), 0);
}

TEST_F(RoomTikiSequenceTest, TheFirstClickHasNoTimeLimitButTheNextOnesHave) {
  RoomTikiSequence* room = EnterIdle();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(StartAttempt());
  // Far longer than "basetime".
  game_.RunFrames(600);
  EXPECT_EQ(room->GetGameState(), RoomTikiSequence::kAwaitFirstClick);
  ASSERT_TRUE(ClickTiki(Expected(0)));
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAwaitNextClick));
  EXPECT_TRUE(room->GetTimer()->IsRunning());
  // At level 0 the time allowed is the whole base time, 4000 ms.
  EXPECT_EQ(room->GetTimer()->GetInterval(), 4000);
  const int waited = game_.GetTime();
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAfterFailure));
  // The wait is counted from the frame in which the state was seen and time moves in frames, so
  // the limits leave 20 ms below and 40 ms above.
  EXPECT_GE(game_.GetTime() - waited, 4000 - 20);
  EXPECT_LE(game_.GetTime() - waited, 4000 + 40);
}

TEST_F(RoomTikiSequenceTest, QuickClicksAreRecordedAndCheckedOneByOne) {
  struct Case {
    const char* what;
    int wrongAt;  // -1: every click right
  };
  for (const Case& c : {Case{"all right", -1}, Case{"wrong fourth", 3}}) {
    SCOPED_TRACE(c.what);
    RoomTikiSequence* room = EnterIdle();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(StartAttempt());
    for (int i = 0; i < RoomTikiSequence::kStripLength; ++i) {
      // In the second case the fourth answer, index 3, is replaced by another tiki and the four
      // after it are right. The attempt must still end at step 3: recorded answers are checked in
      // order, and the later ones do not help.
      const int tiki = i == c.wrongAt ? Expected(i) % RoomTikiSequence::kTikiCount + 1 : Expected(i);
      ASSERT_TRUE(ClickTiki(tiki));
    }
    // All eight recorded before Tuli came back from the first.
    EXPECT_EQ(room->GetAnswerCount(), RoomTikiSequence::kStripLength);
    EXPECT_LE(room->GetStep(), 1);
    if (c.wrongAt < 0) {
      ASSERT_TRUE(RunUntilState(RoomTikiSequence::kCheering));
      EXPECT_EQ(room->GetTotalWins(), 1);
    } else {
      ASSERT_TRUE(RunUntilState(RoomTikiSequence::kWrongTikiBack));
      EXPECT_EQ(room->GetStep(), c.wrongAt);
    }
    // Ends the game so that EnterIdle can start it again for the next case.
    game_.Stop();
  }
}

TEST_F(RoomTikiSequenceTest, ACompletionAtLevelSevenGivesALevelFromFourToSeven) {
  RoomTikiSequence* room = EnterIdle(true);
  ASSERT_NE(room, nullptr);
  room->SetLevel(7);
  ASSERT_TRUE(StartAttempt());
  const auto& pattern = room->GetPattern();
  bool fromLevelSeven = false;
  for (int r = 0; r < RoomTikiSequence::PatternCount(7); ++r) {
    // The attempt's pattern must be one of the rows of level 7. It is compared before it is
    // played, while it is still the current one.
    if (RoomTikiSequence::PatternRow(RoomTikiSequence::PatternStart(7) + r) == pattern) fromLevelSeven = true;
  }
  EXPECT_TRUE(fromLevelSeven);
  // The time allowed shrinks with the level.
  EXPECT_EQ(room->TimeoutMs(), 4000 - 7 * 300);
  ASSERT_TRUE(PlayPattern());
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kClosingLine));
  // The new level is drawn, so the test can only check its bounds.
  EXPECT_GE(room->GetLevel(), 4);
  EXPECT_LE(room->GetLevel(), 7);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIdle));
  // The display shows 2 after one completion whatever level was drawn, so it follows the number of
  // completions and not the level.
  EXPECT_EQ(room->GetScore()->GetValue(), 2);
}

TEST_F(RoomTikiSequenceTest, AStoryWinUnlocksTheGameAndBothSwimOutNorth) {
  RoomTikiSequence* room = EnterIdle();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(StartAttempt());
  ASSERT_TRUE(PlayPattern());
  // The cheer is read in this state, before the room goes on to kStoryWin, where the won flag and
  // the unlocked game are checked.
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kCheering));
  EXPECT_EQ(TuliSequence(), kWinningCheer);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kStoryWin));
  EXPECT_EQ(GetProgressState().tikiGameWon, 1);
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetRequestedId() == Node::kVolcano; }, kTikiMaxFrames));
}

TEST_F(RoomTikiSequenceTest, AReplayWinChangesNoStoryStateButCheersAsTheStoryWinDoes) {
  RoomTikiSequence* room = EnterIdle(true);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(StartAttempt());
  ASSERT_TRUE(PlayPattern());
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kCheering));
  EXPECT_EQ(TuliSequence(), kWinningCheer);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIdle));
  EXPECT_EQ(GetProgressState().tikiGameWon, 0);
  EXPECT_FALSE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  EXPECT_EQ(room->GetScore()->GetValue(), 2);
  // The completions after it get the everyday cheer.
  ASSERT_TRUE(StartAttempt());
  ASSERT_TRUE(PlayPattern());
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kCheering));
  // This is the second completion in the same visit, so the winning cheer belongs to the first one
  // and not to replay mode as such.
  EXPECT_EQ(TuliSequence(), kEverydayCheer);
}

// The room reading its data without one line, or with a line changed.
class TikiWithData : public RoomTikiSequence {
 public:
  // The pointers are kept as they are and the text is not copied, so key and value must outlive
  // the room; the tests pass string literals. A null value means that the line is left out.
  TikiWithData(const char* key, const char* value) : key_(key), value_(value) {}
  void OnTxtLine(const char* key, const char* value) override {
    if (key && std::strcmp(key, key_) == 0) {
      if (value_) RoomTikiSequence::OnTxtLine(key, value_);
      // The changed line is passed on under its own key or dropped, and in both cases the original
      // must not reach the base class as well.
      return;
    }
    RoomTikiSequence::OnTxtLine(key, value);
  }

 private:
  const char* key_;
  const char* value_;
};

TEST_F(RoomTikiSequenceTest, TheTimeKeysHaveNoDefault) {
  for (const char* key : {"basetime", "leveltimemod"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(1);
    // With the key's line dropped, entry has to fail and name the key. A silent default would hide
    // a gap in the data.
    EXPECT_FALSE(game_.ShowNode(Node::kTikiSequence, [key] { return std::make_unique<TikiWithData>(key, nullptr); }));
    EXPECT_NE(game_.GetFailure().find(std::string("Room TikiSequence: TikiSequenceData has no key '") + key + "'"),
              std::string::npos)
        << game_.GetFailure();
    game_.Stop();
  }
}

TEST_F(RoomTikiSequenceTest, ATimeAllowedBelowOneFrameIsOneFrame) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  GetProgressState().thread = ProgressState::kTankThread;
  gRoomTikiSequenceData.introHeard = 1;
  ASSERT_TRUE(game_.ShowNode(Node::kTikiSequence, [] { return std::make_unique<TikiWithData>("basetime", "100"); }));
  RoomTikiSequence* room = Room();
  ASSERT_NE(room, nullptr);
  // 100 - 300 per level: negative from level 1 on.
  room->SetLevel(1);
  // 100 - 1 * 300 is -200, which is raised to the minimum. At level 0 the 100 ms are above it and
  // stay as they are.
  EXPECT_EQ(room->TimeoutMs(), RoomTikiSequence::kMinTimeoutMs);
  room->SetLevel(0);
  EXPECT_EQ(room->TimeoutMs(), 100);
  // This test does not use EnterIdle, so it has to wait here itself before the map can be clicked.
  // At level 3 the sum is 100 - 900 = -800, far below the minimum.
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIdle));
  room->SetLevel(3);
  ASSERT_TRUE(StartAttempt());
  ASSERT_TRUE(ClickTiki(Expected(0)));
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAwaitNextClick));
  // The pause is timed, not over at once.
  EXPECT_TRUE(room->GetTimer()->IsRunning());
  EXPECT_EQ(room->GetTimer()->GetInterval(), RoomTikiSequence::kMinTimeoutMs);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAfterFailure));
}

TEST_F(RoomTikiSequenceTest, TheFirstVisitExplainsAndDemonstratesThePattern) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  GetProgressState().thread = ProgressState::kTankThread;
  // With the flag at 0 the room explains the game first. The flag is already 1 in the first intro
  // state, so the explanation is not given again if the player leaves early.
  gRoomTikiSequenceData.introHeard = 0;
  ASSERT_TRUE(game_.ShowNode(Node::kTikiSequence, [] { return std::make_unique<RoomTikiSequence>(); }));
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIntro1));
  EXPECT_EQ(gRoomTikiSequenceData.introHeard, 1);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kDemonstrating));
  const int start = game_.GetTime();
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kAfterDemo));
  // One entry a second, and the last glow goes out a second after the last.
  EXPECT_GE(game_.GetTime() - start, 8 * 1000);
  ASSERT_TRUE(RunUntilState(RoomTikiSequence::kIdle));
  // Back in idle the pattern strip is hidden again, so the demonstration leaves no answer on the
  // screen.
  EXPECT_FALSE(game_.IsObjectVisible("Pattern0"));
}

}  // namespace
