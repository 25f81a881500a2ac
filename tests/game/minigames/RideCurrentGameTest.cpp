// The rules of the ride-the-current game on the generated data (the current
// between x 200 and 600, Tuli's range y 300 to 540, speed-up above y 400;
// where a rule's figures hang on the tuning, the test gives the ride data
// itself): marker steps, lanes and the wide obstacles, the odds of the
// special obstacles, the slowdown while Tuli is hit, the banks, and data
// that would stall the ride or divide by zero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/minigames/ridecurrent/RideCurrentGame.h"
#include "game/minigames/ridecurrent/RideLusa.h"
#include "game/minigames/ridecurrent/RideTuli.h"
#include "game/minigames/ridecurrent/RoomRideCurrent.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kTurtle = 3;  // pool index of the last turtle
constexpr int kRider = 8;   // pool index of the last turtle rider
constexpr int kCan = 10;    // pool index of the can
constexpr int kLeftBank = 200;
constexpr int kRightBank = 600;
constexpr int kTop = 300;
constexpr int kBottom = 540;

// A copy of the generated data in `copy` whose ride data is `data`.
std::string CopyDataWith(const QelTest::TempFolder& copy, const std::string& data) {
  namespace fs = std::filesystem;
  fs::copy(QelTest::GameDriver::PrivateDataFolder(), copy.Path(), fs::copy_options::recursive);
  std::ofstream(copy.Path() / "resources/eng_usa/ridecurrent/RideCurrentData.txt", std::ios::trunc) << data;
  return copy.Path().string();
}

class RideCurrentGameTest : public testing::Test {
 protected:
  // The room entered in story mode; the intro is still to be spoken, so the
  // ride itself has not moved yet.
  RideCurrentGame* Enter() {
    if (!game_.Start("ridecurrent")) return nullptr;
    game_.RunFrames(1);
    auto* room = dynamic_cast<RoomRideCurrent*>(GetNodeManager().GetNode());
    return room ? room->GetGame() : nullptr;
  }

  std::string DataWith(const std::string& data) { return CopyDataWith(copy_, data); }

  QelTest::GameDriver game_;
  QelTest::TempFolder copy_;
};

// The ride's data with one line changed (key = value, or the key left out
// when value is empty).
std::string RideData(const std::string& key, const std::string& value) {
  const std::pair<std::string, std::string> lines[] = {
      {"leftlane", "0, 200"},    {"rightlane", "600, 0"},       {"numberlanes", "4"},
      {"maxobsonscreen", "3"},   {"verticallimit", "300, 540"}, {"fastthreshold", "400"},
      {"fastspeedbonus", "120"}, {"tulispeed", "220"},          {"lusaspeed", "220"},
  };
  std::string text;
  bool replaced = false;
  for (const auto& [k, v] : lines) {
    if (k == key) {
      replaced = true;
      if (!value.empty()) text += k + " = " + value + "\r\n";
    } else {
      text += k + " = " + v + "\r\n";
    }
  }
  if (!replaced && !value.empty()) text += key + " = " + value + "\r\n";
  return text;
}

TEST_F(RideCurrentGameTest, AMarkerTakesTheRideToTheNextStepAndElevenEndIt) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  const struct {
    float before;
    float after;
  } steps[] = {{0.0f, 5.0f}, {4.5f, 8.0f}, {2.0f, 5.0f}, {8.0f, 11.0f}, {32.0f, 35.0f}};
  for (const auto& step : steps) {
    ride->SetProgress(step.before);
    ride->CatchMarker();
    EXPECT_FLOAT_EQ(ride->GetProgress(), step.after) << "from " << step.before;
  }
  ride->SetProgress(0.0f);
  for (int marker = 1; marker <= 10; ++marker) ride->CatchMarker();
  EXPECT_LT(ride->GetProgress(), static_cast<float>(RideCurrentGame::kRideLength));
  ride->CatchMarker();
  EXPECT_FLOAT_EQ(ride->GetProgress(), 35.0f);
  EXPECT_EQ(ride->DisplayedProgress(), RideCurrentGame::kRideLength);
}

TEST_F(RideCurrentGameTest, FourLanesGiveFiveSlotsAndAWideObstacleNeverTakesAnEdge) {
  game_.UseData(DataWith(RideData("numberlanes", "4")));
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  ASSERT_EQ(ride->GetLaneSlots().size(), 5u);
  RideObstacle* rider = ride->GetObstacle(kRider);
  ASSERT_EQ(rider->GetType(), RideObstacle::kRider);
  ASSERT_GT(rider->GetSize().x, ride->GetTuning().LaneWidth());
  std::set<int> taken;
  for (int round = 0; round < 60; ++round) {
    ride->NewGame();
    const int slot = ride->FindLaneSlot(rider);
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 3);
    taken.insert(slot);
    for (int s = slot - 1; s <= slot + 1; ++s) EXPECT_EQ(ride->GetLaneSlots()[static_cast<size_t>(s)], rider);
    // Five slots hold one wide obstacle at most.
    EXPECT_EQ(ride->FindLaneSlot(ride->GetObstacle(kRider - 1)), RideCurrentGame::kNoSlot);
  }
  EXPECT_EQ(taken.size(), 3u);
  // Narrow ones fill every slot, then find none.
  ride->NewGame();
  for (int i = 0; i < 5; ++i) EXPECT_NE(ride->FindLaneSlot(ride->GetObstacle(i)), RideCurrentGame::kNoSlot);
  EXPECT_EQ(ride->FindLaneSlot(ride->GetObstacle(5)), RideCurrentGame::kNoSlot);
}

TEST_F(RideCurrentGameTest, TheBootTheCanAndTheTireComeOnceEachAndNotBeforeTheMiddle) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  const auto special = [](const RideObstacle* o) {
    return o && (o->GetType() == RideObstacle::kBoot || o->GetType() == RideObstacle::kCan ||
                 o->GetType() == RideObstacle::kTire);
  };
  ride->SetProgress(15.9f);
  for (int i = 0; i < 400; ++i) EXPECT_FALSE(special(ride->ChooseObstacle()));
  ride->SetProgress(16.0f);
  std::multiset<int> specials;
  int common = 0;
  for (int i = 0; i < 400; ++i) {
    const RideObstacle* chosen = ride->ChooseObstacle();
    if (special(chosen)) specials.insert(chosen->GetType());
    if (chosen && !special(chosen)) ++common;
  }
  EXPECT_EQ(specials.count(RideObstacle::kBoot), 1u);
  EXPECT_EQ(specials.count(RideObstacle::kCan), 1u);
  EXPECT_EQ(specials.count(RideObstacle::kTire), 1u);
  EXPECT_GT(common, 200);
  // A new ride has them all again.
  ride->NewGame();
  specials.clear();
  for (int i = 0; i < 400; ++i) {
    const RideObstacle* chosen = ride->ChooseObstacle();
    if (special(chosen)) specials.insert(chosen->GetType());
  }
  EXPECT_TRUE(specials.empty());
}

TEST_F(RideCurrentGameTest, ObstaclesSlowDownByAHundredWhileTuliIsHit) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideObstacle* turtle = ride->GetObstacle(kTurtle);
  RideObstacle* grouper = ride->GetObstacle(6);
  ride->PlaceObstacle(turtle, 0);
  ride->PlaceObstacle(grouper, 4);
  grouper->SetBonus(30);
  grouper->Hit();
  ride->GetTuli()->Hit();
  EXPECT_EQ(ride->SpeedBonus(*turtle), RideCurrentGame::kHitSlowdown);
  EXPECT_EQ(ride->SpeedBonus(*grouper), 30);
  ride->MoveObstacles();
  EXPECT_FLOAT_EQ(turtle->GetVY(), static_cast<float>(turtle->GetDriftSpeed() - 100));
}

TEST_F(RideCurrentGameTest, ObstaclesSpeedUpWhileTuliSwimsHigh) {
  game_.UseData(DataWith(RideData("fastspeedbonus", "200")));
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideObstacle* turtle = ride->GetObstacle(kTurtle);
  const struct {
    float y;
    int bonus;
  } cases[] = {{540.0f, 0}, {400.0f, 0}, {350.0f, 100}, {300.0f, 200}};
  for (const auto& c : cases) {
    ride->GetTuli()->SetPosition(400.0f, c.y);
    EXPECT_EQ(ride->SpeedBonus(*turtle), c.bonus) << "at y " << c.y;
  }
}

TEST_F(RideCurrentGameTest, TuliSteeredOntoTheBankSinksAndThenOnlyMovesSideways) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideTuli* tuli = ride->GetTuli();
  // Inside the current he goes where the mouse is, within the banks' margin.
  ride->SteerTuli(700, 100);
  EXPECT_EQ(tuli->GetTargetX(), kRightBank + 10);
  EXPECT_EQ(tuli->GetTargetY(), kTop);
  // Left of the bank: down to the bottom in the middle of the bank.
  tuli->SetPosition(kLeftBank - 30, 350.0f);
  ride->SteerTuli(400, 350);
  EXPECT_EQ(tuli->GetTargetX(), kLeftBank / 2);
  EXPECT_EQ(tuli->GetTargetY(), kBottom);
  EXPECT_FALSE(ride->IsLeavingCurrent());
  tuli->SetPosition(kLeftBank / 2, kBottom - 4);
  ride->SteerTuli(400, 350);
  EXPECT_TRUE(ride->IsLeavingCurrent());
  // At the bottom: sideways only, and not at all with the mouse off the current.
  ride->SteerTuli(400, 320);
  EXPECT_EQ(tuli->GetTargetX(), 400);
  EXPECT_EQ(tuli->GetTargetY(), kBottom - 4);
  ride->SteerTuli(20, 320);
  EXPECT_EQ(tuli->GetTargetX(), kLeftBank / 2);
  // Back in the current he is free again from the next step on.
  tuli->SetPosition(kLeftBank + 20, kBottom - 4);
  ride->SteerTuli(400, 320);
  EXPECT_FALSE(ride->IsLeavingCurrent());
  ride->SteerTuli(400, 320);
  EXPECT_EQ(tuli->GetTargetY(), 320);
  // The right bank likewise, towards its own middle.
  tuli->SetPosition(kRightBank + 40, 350.0f);
  ride->SteerTuli(400, 350);
  EXPECT_EQ(tuli->GetTargetX(), 800 - (800 - kRightBank) / 2);
  EXPECT_EQ(tuli->GetTargetY(), kBottom);
}

TEST_F(RideCurrentGameTest, AHitCostsAThirdOfAStepAndKnocksTheFishAway) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideTuli* tuli = ride->GetTuli();
  RideObstacle* turtle = ride->GetObstacle(kTurtle);
  ride->SetProgress(5.0f);
  ride->PlaceObstacle(turtle, 2);
  turtle->SetPosition(tuli->GetX() + 10.0f, tuli->GetY());
  ride->Collisions();
  EXPECT_TRUE(tuli->IsHit());
  EXPECT_TRUE(ride->GetLusa()->IsHit());
  EXPECT_TRUE(turtle->IsHit());
  EXPECT_EQ(turtle->GetKnockSide(), RideFish::kKnockedRight);
  EXPECT_EQ(tuli->GetKnockSide(), RideFish::kKnockedLeft);
  EXPECT_FLOAT_EQ(ride->GetProgress(), 4.0f);
  EXPECT_EQ(ride->GetLastHitType(), RideObstacle::kTurtle);
  EXPECT_EQ(ride->GetCommentCue(), 16300);
  // While he is hit nothing more is counted.
  ride->Collisions();
  EXPECT_FLOAT_EQ(ride->GetProgress(), 4.0f);
}

// While Tuli is bumped the slow obstacles stand still; a fish that came to
// rest against one would be bumped again the moment its bump ended, and again,
// while the ride stood still. The generated ride's fish are fast enough to be
// out of the current by then, even from the far side of it.
TEST_F(RideCurrentGameTest, ABumpCarriesTheFishOutOfTheCurrentBeforeItEnds) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  game_.PressKey("Space");
  RideTuli* tuli = ride->GetTuli();
  RideLusa* lusa = ride->GetLusa();
  // The narrowest obstacle as far left as it comes, Tuli just right of it.
  RideObstacle* can = ride->GetObstacle(kCan);
  ASSERT_EQ(can->GetType(), RideObstacle::kCan);
  ride->PlaceObstacle(can, 0);
  can->SetPosition(can->GetX(), static_cast<float>(kTop));
  tuli->SetPosition(can->GetX() + 1.0f, static_cast<float>(kTop));
  lusa->SetPosition(can->GetX() + 1.0f, static_cast<float>(kTop + RideCurrentGame::kLusaBehind));
  ride->Collisions();
  ASSERT_TRUE(tuli->IsHit());
  ASSERT_EQ(tuli->GetKnockSide(), RideFish::kKnockedRight);
  float tuliLeft = 0.0f, lusaLeft = 0.0f;
  for (int frame = 0; frame < 600 && tuli->IsHit(); ++frame) {
    tuliLeft = static_cast<float>(tuli->GetBounds().x1);
    lusaLeft = lusa->GetX() - 12.0f;
    game_.RunFrames(1);
  }
  EXPECT_FALSE(tuli->IsHit());
  EXPECT_GT(tuliLeft, static_cast<float>(kRightBank));
  EXPECT_GT(lusaLeft, static_cast<float>(kRightBank));
}

// The obstacle that bumped Tuli keeps its pace and drifts aside for longer than
// his bump lasts, rather than standing in his lane until he swims back.
TEST_F(RideCurrentGameTest, AnObstacleStaysBumpedLongerThanTuli) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  game_.PressKey("Space");
  RideObstacle* turtle = ride->GetObstacle(kTurtle);
  ride->PlaceObstacle(turtle, 2);
  turtle->SetPosition(ride->GetTuli()->GetX() + 10.0f, ride->GetTuli()->GetY());
  ride->Collisions();
  ASSERT_TRUE(turtle->IsHit());
  const int start = GetGameClock()->GetTime();
  game_.RunUntil([&] { return GetGameClock()->GetTime() - start > RideFish::kHitMs + 100; }, 1000);
  EXPECT_FALSE(ride->GetTuli()->IsHit());
  EXPECT_TRUE(turtle->IsHit());
}

TEST_F(RideCurrentGameTest, ATurtleThatRunsIntoTheMarkerIsKnockedAsideAndHeard) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  auto* room = dynamic_cast<RoomRideCurrent*>(GetNodeManager().GetNode());
  GameSound* turtleSound = room->GetSounds().FindByName("turtlesound");
  ASSERT_NE(turtleSound, nullptr);
  RideObstacle* turtle = ride->GetObstacle(kTurtle);
  RideObstacle* marker = ride->GetMileMarker();
  // Both high up the current, far from Tuli and Lusa; the marker a little to
  // the turtle's right.
  ride->PlaceObstacle(turtle, 0);
  ride->PlaceObstacle(marker, 1);
  turtle->SetPosition(300.0f, 100.0f);
  marker->SetPosition(310.0f, 100.0f);
  ASSERT_FALSE(turtleSound->IsPlaying());
  ride->Collisions();
  EXPECT_TRUE(turtle->IsHit());
  EXPECT_EQ(turtle->GetKnockSide(), RideFish::kKnockedLeft);
  EXPECT_TRUE(turtleSound->IsPlaying());
  // The marker keeps its course, and catching it still counts.
  EXPECT_FALSE(marker->IsHit());
  EXPECT_TRUE(marker->IsShown());
  EXPECT_FALSE(ride->GetTuli()->IsHit());
}

TEST_F(RideCurrentGameTest, RefusesDataWithoutLanes) {
  const struct {
    const char* key;
    const char* value;
    const char* named;
  } cases[] = {
      {"numberlanes", "0", "'numberlanes'"},  {"numberlanes", "", "has no key 'numberlanes'"},
      {"numberlanes", "-2", "'numberlanes'"}, {"maxobsonscreen", "0", "'maxobsonscreen'"},
      {"rightlane", "150, 0", "'rightlane'"}, {"leftlane", "7", "'leftlane'"},
  };
  for (const auto& c : cases) {
    QelTest::GameDriver game;
    QelTest::TempFolder copy;
    game.UseData(CopyDataWith(copy, RideData(c.key, c.value)));
    game.Start("ridecurrent");
    game.RunFrames(2);
    ASSERT_TRUE(game.Failed()) << c.key << " = " << c.value;
    EXPECT_NE(game.GetFailure().find(c.named), std::string::npos) << game.GetFailure();
  }
}

TEST_F(RideCurrentGameTest, AThresholdAtTheTopOfTheRangeGivesNoSpeedUp) {
  game_.UseData(DataWith(RideData("fastthreshold", "300")));
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  ride->GetTuli()->SetPosition(400.0f, 250.0f);
  EXPECT_EQ(ride->SpeedBonus(*ride->GetObstacle(kTurtle)), 0);
}

TEST_F(RideCurrentGameTest, AnObstacleNoLaneCanTakeDoesNotHoldBackTheMarkers) {
  // One lane of 100 pixels: two edge slots, where the turtle riders (120
  // wide) never fit.
  std::string data = RideData("leftlane", "0, 350");
  data += "rightlane = 450, 0\r\nnumberlanes = 1\r\n";
  game_.UseData(DataWith(data));
  game_.SetStepMs(50.0);
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  ASSERT_EQ(ride->GetLaneSlots().size(), 2u);
  game_.PressKey("Space");
  RideObstacle* marker = ride->GetMileMarker();
  bool riderChosen = false;
  const bool markerCame = game_.RunUntil(
      [&] {
        if (ride->GetPending() && ride->GetPending()->GetType() == RideObstacle::kRider) riderChosen = true;
        return marker->IsShown();
      },
      4000);
  EXPECT_TRUE(markerCame);
  EXPECT_FALSE(riderChosen);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

}  // namespace
