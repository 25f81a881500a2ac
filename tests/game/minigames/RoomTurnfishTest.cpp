// The turn-fish game on the generated data: what a click does in each fish
// sequence, the step window in which a school must be turned, the story's
// speed adjustment, the speed of each difficulty, and the data the room refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/minigames/turnfish/Fish.h"
#include "game/minigames/turnfish/FishSchool.h"
#include "game/minigames/turnfish/RoomTurnfish.h"
#include "game/minigames/turnfish/TurnfishGame.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kTurnfishMaxFrames = 3000;

class RoomTurnfishTest : public testing::Test {
 protected:
  // The room from the test node (story mode) or the replay screen, with the
  // intro over and the game running.
  RoomTurnfish* EnterPlaying(bool replay = false) {
    if (!game_.Start(replay ? "replay" : "test")) return nullptr;
    game_.RunFrames(2);
    if (!replay) GetProgressState().thread = ProgressState::kConvergedThread;
    if (!game_.ShowNode(Node::kTurnfish, [] { return std::make_unique<RoomTurnfish>(); })) return nullptr;
    if (!game_.RunUntil([] { return Room() && Room()->GetGameState() == RoomTurnfish::kPlaying; },
                        kTurnfishMaxFrames)) {
      return nullptr;
    }
    return Room();
  }
  static RoomTurnfish* Room() { return dynamic_cast<RoomTurnfish*>(GetNodeManager().GetNode()); }
  static Fish* FishOf(int school, int index) { return Room()->GetGame().GetSchools()[school]->GetFish()[index].get(); }
  // Frames until the fish shows that sequence.
  bool RunUntilSequence(Fish* fish, int sequence) {
    return game_.RunUntil([fish, sequence] { return fish->GetFishSequence() == sequence; }, kTurnfishMaxFrames);
  }
  // Frames until the first frame after the fish's next animation step.
  void RunPastNextStep(Fish* fish) {
    const int step = fish->GetNextStep();
    game_.RunUntil([step] { return GetGameClock()->GetTime() > step; }, kTurnfishMaxFrames);
    game_.RunFrames(1);
  }

  // Steps on until the first frame after a step at which all the fish swim
  // and none will have left before a child, clicking them one after another
  // from `firstClickMs` after the step on, reaches it (a child can only click
  // fish that are in view). The time of that step.
  bool RunToAStepWithEveryFishThere(const std::vector<Fish*>& fish, int firstClickMs, int& stepAt) {
    for (int tries = 0; tries < 40; ++tries) {
      stepAt = fish.front()->GetNextStep();
      RunPastNextStep(fish.front());
      bool ready = true;
      int clickAt = stepAt + firstClickMs;
      for (const Fish* one : fish) {
        ready = ready && one->GetFishSequence() == Fish::kSwimming && one->GetMode() == Fish::kModeSwimming &&
                one->GetNextStep() == fish.front()->GetNextStep() && one->GetNextLeave() > clickAt + kClickFrames * 17;
        clickAt += kChildsPaceMs;
      }
      if (ready) return true;
    }
    return false;
  }
  // Clicks the fish one after another at a child's pace: a click (the
  // button's release) every 0.3 s.
  void ClickAtAChildsPace(const std::vector<Fish*>& fish) {
    for (size_t i = 0; i < fish.size(); ++i) {
      ASSERT_TRUE(game_.ClickObject(fish[i]->GetName())) << fish[i]->GetName();
      if (i + 1 < fish.size()) game_.RunFrames(kChildsPaceFrames - kClickFrames);
    }
  }

  // 0.3 s at 60 frames a second; a click of the driver takes three frames
  // (move, press, release).
  static constexpr int kChildsPaceMs = 300;
  static constexpr int kChildsPaceFrames = 18;
  static constexpr int kClickFrames = 3;

  QelTest::GameDriver game_;
};

TEST_F(RoomTurnfishTest, TheDataBuildsFourSchoolsOfFishAtTheirPlaces) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  // The first fish of each school comes at the game's first step.
  game_.RunFrames(2);
  const TurnfishGame& game = room->GetGame();
  ASSERT_EQ(game.GetSchools().size(), 4u);
  EXPECT_EQ(game.GetFishCount(), 8u);
  EXPECT_NE(game_.FindObject("fishred0"), nullptr);
  EXPECT_NE(game_.FindObject("fishgold1"), nullptr);
  // The second fish of a school comes one interval after the first.
  EXPECT_TRUE(game_.IsObjectVisible("fishred0"));
  EXPECT_FALSE(game_.IsObjectVisible("fishred1"));
  // Each fish has a place of its own.
  for (size_t a = 0; a < 8; ++a) {
    for (size_t b = a + 1; b < 8; ++b) {
      const Fish* one = FishOf(static_cast<int>(a / 2), static_cast<int>(a % 2));
      const Fish* other = FishOf(static_cast<int>(b / 2), static_cast<int>(b % 2));
      EXPECT_FALSE(one->GetX() == other->GetX() && one->GetY() == other->GetY()) << a << " " << b;
    }
  }
}

TEST_F(RoomTurnfishTest, AClickWhileTheFishTurnsOrShowsItsTurnedSideChangesNothing) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  Fish* fish = FishOf(0, 0);
  for (int sequence : {Fish::kTurning, Fish::kTurned}) {
    fish->SetSequence(sequence);
    const int clicked = room->GetGame().GetCounters().clicked;
    const int mode = fish->GetMode();
    const int leave = fish->GetNextLeave();
    EXPECT_FALSE(fish->Turn());
    EXPECT_EQ(fish->GetFishSequence(), sequence);
    EXPECT_EQ(fish->GetMode(), mode);
    EXPECT_EQ(fish->GetNextLeave(), leave);
    EXPECT_EQ(room->GetGame().GetCounters().clicked, clicked);
  }
}

TEST_F(RoomTurnfishTest, ALeavingFishComesBackAndOneTurningBackIsTurnedAgainAtOnce) {
  struct Case {
    int before;
    int after;
  };
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  Fish* fish = FishOf(1, 0);
  for (const Case& c : {Case{Fish::kLeaving, Fish::kSwimming}, Case{Fish::kTurningBack, Fish::kTurned},
                        Case{Fish::kSwimming, Fish::kSwimming}, Case{Fish::kTurnedSwimming, Fish::kTurnedSwimming}}) {
    SCOPED_TRACE(c.before);
    fish->SetSequence(c.before);
    const int clicked = room->GetGame().GetCounters().clicked;
    EXPECT_TRUE(fish->Turn());
    EXPECT_EQ(fish->GetFishSequence(), c.after);
    EXPECT_EQ(fish->GetMode(), Fish::kModeTurned);
    EXPECT_EQ(fish->GetNextLeave(), fish->GetNextStep() + fish->GetInterval());
    EXPECT_EQ(room->GetGame().GetCounters().clicked, clicked + 1);
  }
  // A swimming fish clicked turns at its next loop, then shows its turned side.
  fish->SetSequence(Fish::kSwimming);
  fish->Turn();
  fish->Advance();
  EXPECT_EQ(fish->GetFishSequence(), Fish::kTurning);
  fish->Advance();
  EXPECT_EQ(fish->GetFishSequence(), Fish::kTurned);
}

TEST_F(RoomTurnfishTest, ASchoolTurnedWithinOneStepWindowIsCompleteAndStaysSo) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  Fish* first = FishOf(2, 0);
  Fish* second = FishOf(2, 1);
  ASSERT_TRUE(RunUntilSequence(second, Fish::kSwimming));
  ASSERT_TRUE(RunUntilSequence(first, Fish::kSwimming));
  RunPastNextStep(first);
  first->Turn();
  second->Turn();
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetGame().GetSchools()[2]->IsDone(); }, 60));
  EXPECT_TRUE(first->IsLocked());
  EXPECT_TRUE(second->IsLocked());
  // It stays turned through later steps, and clicks no longer reach it.
  RunPastNextStep(first);
  RunPastNextStep(first);
  EXPECT_EQ(first->GetFishSequence(), Fish::kTurned);
  EXPECT_EQ(second->GetFishSequence(), Fish::kTurned);
  const int clicked = room->GetGame().GetCounters().clicked;
  ASSERT_TRUE(game_.ClickObject(first->GetName()));
  EXPECT_EQ(room->GetGame().GetCounters().clicked, clicked);
}

TEST_F(RoomTurnfishTest, AFishTurnedOneStepTooEarlyHasSwumOnWhenTheOtherTurns) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  Fish* first = FishOf(3, 0);
  Fish* second = FishOf(3, 1);
  ASSERT_TRUE(RunUntilSequence(second, Fish::kSwimming));
  ASSERT_TRUE(RunUntilSequence(first, Fish::kSwimming));
  RunPastNextStep(first);
  first->Turn();
  ASSERT_TRUE(RunUntilSequence(first, Fish::kTurned));
  // Its next step moves it on to "turned and swimming on".
  RunPastNextStep(first);
  EXPECT_EQ(first->GetFishSequence(), Fish::kTurnedSwimming);
  second->Turn();
  ASSERT_TRUE(RunUntilSequence(second, Fish::kTurned));
  EXPECT_FALSE(room->GetGame().GetSchools()[3]->IsDone());
  EXPECT_FALSE(first->IsLocked());
}

TEST_F(RoomTurnfishTest, AChildClickingEveryFishAThirdOfASecondApartCompletesEverySchool) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  std::vector<Fish*> fish;
  for (int school = 0; school < 4; ++school) {
    for (int index = 0; index < 2; ++index) fish.push_back(FishOf(school, index));
  }
  ASSERT_TRUE(
      game_.RunUntil([&fish] { return fish.back()->GetFishSequence() == Fish::kSwimming; }, kTurnfishMaxFrames));
  // Red, green, blue and then gold, each pair in turn, from a step on.
  int stepAt = 0;
  ASSERT_TRUE(RunToAStepWithEveryFishThere(fish, 0, stepAt));
  ClickAtAChildsPace(fish);
  game_.RunFrames(30);
  const auto& schools = room->GetGame().GetSchools();
  for (size_t school = 0; school < 4; ++school) {
    EXPECT_TRUE(schools[school]->IsDone())
        << "school " << school << " (gold is 3), step " << fish[0]->GetStepMs() << " ms";
  }
  EXPECT_TRUE(room->GetGame().IsWon());
}

TEST_F(RoomTurnfishTest, TheGoldPairAThirdOfASecondApartCountsInTheFirstHalfOfAStepAtEverySpeed) {
  for (const int difficulty : {TurnfishGame::kMinDifficulty, 0, TurnfishGame::kMaxDifficulty}) {
    SCOPED_TRACE(difficulty);
    // Replay mode, where the speed stays where it is put.
    RoomTurnfish* room = EnterPlaying(true);
    ASSERT_NE(room, nullptr);
    const std::vector<Fish*> gold = {FishOf(3, 0), FishOf(3, 1)};
    ASSERT_TRUE(
        game_.RunUntil([&gold] { return gold.back()->GetFishSequence() == Fish::kSwimming; }, kTurnfishMaxFrames));
    room->GetGame().SetDifficulty(difficulty);
    // The first click at the end of the window's first half.
    const int firstClickMs = gold[0]->GetStepMs() / 2 - 20;
    int stepAt = 0;
    ASSERT_TRUE(RunToAStepWithEveryFishThere(gold, firstClickMs, stepAt));
    const int firstClickAt = stepAt + firstClickMs;
    ASSERT_TRUE(
        game_.RunUntil([firstClickAt] { return GetGameClock()->GetTime() + kClickFrames * 1000 / 60 >= firstClickAt; },
                       kTurnfishMaxFrames));
    ClickAtAChildsPace(gold);
    EXPECT_TRUE(game_.RunUntil([room] { return room->GetGame().GetSchools()[3]->IsDone(); }, 60))
        << "step " << gold[0]->GetStepMs() << " ms";
    game_.Stop();
  }
}

TEST_F(RoomTurnfishTest, TheStoryWeighsTheClicksOnceTheSecondFishHaveCome) {
  // The count of animation steps must meet 20 exactly, or the story's speed
  // never follows the player: with no click the game becomes slower once the
  // second fish of the schools have come.
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  // (The clicks count on from visit to visit.)
  TurnfishGame::GetCounters().clicked = 0;
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetGame().GetDifficulty() != 0; }, kTurnfishMaxFrames))
      << TurnfishGame::GetCounters().shown << " steps";
  EXPECT_EQ(room->GetGame().GetDifficulty(), 1);
  EXPECT_NE(FishOf(3, 1)->GetFishSequence(), Fish::kAbsent);
}

TEST(TurnfishGameTest, TwentyStepsAdjustTheStoryDifficultyByTheClicks) {
  struct Case {
    int clicks;
    int difficulty;
  };
  for (const Case& c : {Case{0, 1}, Case{9, 1}, Case{10, 0}, Case{14, 0}, Case{15, -1}, Case{30, -1}}) {
    SCOPED_TRACE(c.clicks);
    TurnfishGame game;
    game.GetCounters().shown = TurnfishGame::kStepsPerAdjustment;
    game.GetCounters().clicked = c.clicks;
    game.Update(0);
    EXPECT_EQ(game.GetDifficulty(), c.difficulty);
    EXPECT_EQ(game.GetCounters().shown, 0);
    EXPECT_EQ(game.GetCounters().clicked, 0);
  }
}

TEST(TurnfishGameTest, NoAdjustmentOffTwentyStepsInReplayOrAtTheEnds) {
  TurnfishGame passed;
  passed.GetCounters().shown = TurnfishGame::kStepsPerAdjustment + 1;
  passed.Update(0);
  EXPECT_EQ(passed.GetDifficulty(), 0);
  EXPECT_EQ(passed.GetCounters().shown, TurnfishGame::kStepsPerAdjustment + 1);

  TurnfishGame replay;
  replay.SetReplay(true);
  replay.GetCounters().shown = TurnfishGame::kStepsPerAdjustment;
  replay.Update(0);
  EXPECT_EQ(replay.GetDifficulty(), 0);

  TurnfishGame slowest;
  slowest.SetDifficulty(9);
  EXPECT_EQ(slowest.GetDifficulty(), TurnfishGame::kMaxDifficulty);
  slowest.GetCounters().shown = TurnfishGame::kStepsPerAdjustment;
  slowest.GetCounters().clicked = 0;
  slowest.Update(0);
  EXPECT_EQ(slowest.GetDifficulty(), TurnfishGame::kMaxDifficulty);
}

TEST_F(RoomTurnfishTest, TheSpeedCountsLastFromVisitToVisit) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  // Fifteen clicks and seven steps of a visit left before they were weighed.
  room->GetGame().GetCounters().clicked = 15;
  room->GetGame().GetCounters().shown = 7;
  ASSERT_TRUE(game_.ShowNode(Node::kTurnfish, [] { return std::make_unique<RoomTurnfish>(); }));
  ASSERT_NE(Room()->GetGameState(), RoomTurnfish::kPlaying);
  // The next visit's game starts its steps over and keeps the clicks.
  ASSERT_TRUE(
      game_.RunUntil([] { return Room() && Room()->GetGameState() == RoomTurnfish::kPlaying; }, kTurnfishMaxFrames));
  EXPECT_EQ(Room()->GetGame().GetCounters().shown, 0);
  EXPECT_EQ(Room()->GetGame().GetCounters().clicked, 15);
}

TEST_F(RoomTurnfishTest, DifficultyFiveAndMinusFiveGiveOneAndAHalfAndHalfTheTiming) {
  EXPECT_EQ(FishSchool::Scaled(4500, 5), 6750);
  EXPECT_EQ(FishSchool::Scaled(1500, -5), 750);
  EXPECT_EQ(FishSchool::Scaled(1505, -1), 1355);  // truncated towards zero
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  Fish* fish = FishOf(0, 0);
  const int interval = fish->GetInterval();
  const int step = fish->GetStepMs();
  room->GetGame().SetDifficulty(5);
  EXPECT_EQ(fish->GetInterval(), interval * 3 / 2);
  EXPECT_EQ(fish->GetStepMs(), step * 3 / 2);
  room->GetGame().SetDifficulty(-5);
  EXPECT_EQ(fish->GetInterval(), interval / 2);
  EXPECT_EQ(fish->GetStepMs(), step / 2);
}

TEST_F(RoomTurnfishTest, OnlyFishTurnWhenClicked) {
  // An object of the room whose name holds "fish" but that is no fish.
  class RoomWithFishBowl : public RoomTurnfish {
   public:
    void ClickOn(GenericObject* object) { OnGameClicked(object); }
  };
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  GetProgressState().thread = ProgressState::kConvergedThread;
  ASSERT_TRUE(game_.ShowNode(Node::kTurnfish, [] { return std::make_unique<RoomWithFishBowl>(); }));
  auto* room = dynamic_cast<RoomWithFishBowl*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  Clickable bowl("goldfishbowl", "turnfish_gold");
  const int clicked = room->GetGame().GetCounters().clicked;
  room->ClickOn(&bowl);
  EXPECT_EQ(room->GetGame().GetCounters().clicked, clicked);
  room->ClickOn(nullptr);
  EXPECT_FALSE(game_.Failed());
}

TEST_F(RoomTurnfishTest, LeavingUnmountsTheDatabase) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  EXPECT_GT(Qel::GetDatabaseManager()->GetUseCount("universal", "Turnfish"), 0);
  GetNodeManager().RequestNode(3);
  ASSERT_TRUE(game_.RunUntil([this] { return game_.CurrentNode() == 3; }, 10));
  EXPECT_EQ(Qel::GetDatabaseManager()->GetUseCount("universal", "Turnfish"), 0);
  EXPECT_EQ(Qel::GetDatabaseManager()->GetUseCount("eng_usa", "Turnfish"), 0);
  EXPECT_EQ(game_.FindObject("fishred0"), nullptr);
}

// The room reading its data with some lines dropped or changed.
class TurnfishWithData : public RoomTurnfish {
 public:
  enum class Change { kThreeSchools, kThreePlaces, kNoSpread, kTwoWords };
  explicit TurnfishWithData(Change change) : change_(change) {}
  void OnTxtLine(const char* key, const char* value) override {
    if (key && std::strcmp(key, "fishtype") == 0) {
      ++schools_;
      if (change_ == Change::kThreeSchools && schools_ > 3) return;
      if (change_ == Change::kNoSpread && schools_ == 2) {
        std::string line = value;
        line = line.substr(0, line.find_last_of(' ')) + " 0";
        RoomTurnfish::OnTxtLine(key, line.c_str());
        return;
      }
      if (change_ == Change::kTwoWords && schools_ == 2) {
        const std::string line = value;
        RoomTurnfish::OnTxtLine(key, line.substr(0, line.find(' ', line.find(' ') + 1)).c_str());
        return;
      }
    }
    if (key && std::strcmp(key, "fishpos") == 0 && change_ == Change::kThreePlaces && ++places_ > 3) return;
    RoomTurnfish::OnTxtLine(key, value);
  }

 private:
  Change change_;
  int schools_ = 0;
  int places_ = 0;
};

TEST_F(RoomTurnfishTest, DataTheGameCannotBePlayedWithIsRefusedAtEntry) {
  struct Case {
    TurnfishWithData::Change change;
    const char* message;
  };
  for (const Case& c :
       {Case{TurnfishWithData::Change::kThreeSchools,
             "Room Turnfish: TurnfishData key 'fishtype' has 3 lines, needs 4"},
        Case{TurnfishWithData::Change::kThreePlaces,
             "Room Turnfish: TurnfishData key 'fishtype' has more fish than free 'fishpos' lines before it"},
        Case{TurnfishWithData::Change::kNoSpread,
             "Room Turnfish: TurnfishData key 'fishtype' must lie between 1 and 86400000 (is 0)"},
        // The name and the count, but no sprite.
        Case{TurnfishWithData::Change::kTwoWords,
             "Room Turnfish: TurnfishData key 'fishtype' needs at least 3 words"}}) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(1);
    const TurnfishWithData::Change change = c.change;
    EXPECT_FALSE(game_.ShowNode(Node::kTurnfish, [change] { return std::make_unique<TurnfishWithData>(change); }));
    EXPECT_NE(game_.GetFailure().find(c.message), std::string::npos) << game_.GetFailure();
    game_.Stop();
  }
}

TEST_F(RoomTurnfishTest, TheStoryWinSpeaksFourLinesAndGoesOnToTheFinale) {
  RoomTurnfish* room = EnterPlaying();
  ASSERT_NE(room, nullptr);
  // Past the game's first step, every school turned at once.
  game_.RunFrames(3);
  for (const auto& school : room->GetGame().GetSchools()) {
    for (const auto& fish : school->GetFish()) fish->SetSequence(Fish::kTurned);
  }
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetGameState() == RoomTurnfish::kWon; }, 5));
  EXPECT_EQ(GetProgressState().turnfishGameWon, 1);
  for (int cue : {25670, 25680, 25690, 25700}) {
    ASSERT_TRUE(game_.RunUntil([room, cue] { return room->GetSpeechCue() == cue; }, kTurnfishMaxFrames)) << cue;
  }
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetRequestedId() == Node::kFinale1; }, kTurnfishMaxFrames));
  EXPECT_EQ(GetProgressState().convergedCameFrom, Node::kTurnfish);
}

TEST_F(RoomTurnfishTest, AReplayWinStartsTheNextGameOneStepFaster) {
  RoomTurnfish* room = EnterPlaying(true);
  ASSERT_NE(room, nullptr);
  const int step = FishOf(0, 0)->GetStepMs();
  game_.RunFrames(3);
  for (const auto& school : room->GetGame().GetSchools()) {
    for (const auto& fish : school->GetFish()) fish->SetSequence(Fish::kTurned);
  }
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetGameState() == RoomTurnfish::kWon; }, 5));
  EXPECT_EQ(GetProgressState().turnfishGameWon, 0);
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetSpeechCue() == 25700; }, 10));
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetGameState() == RoomTurnfish::kPlaying; }, kTurnfishMaxFrames));
  EXPECT_EQ(room->GetLevelDisplay()->GetValue(), 2);
  EXPECT_EQ(FishOf(0, 0)->GetStepMs(), FishSchool::Scaled(step, -1));
  EXPECT_EQ(room->GetGame().GetDifficulty(), 0);
  EXPECT_FALSE(room->GetGame().GetSchools()[0]->IsDone());
}

}  // namespace
