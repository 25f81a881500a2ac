// The fish of the ride-the-current game (Tuli, on the generated data):
// targets off the screen, the hit that lasts a second of game time and keeps
// its sequence, the turbo that runs out, and the hit box.
#include <gtest/gtest.h>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/minigames/ridecurrent/RideCurrentGame.h"
#include "game/minigames/ridecurrent/RideLusa.h"
#include "game/minigames/ridecurrent/RideTuli.h"
#include "game/minigames/ridecurrent/RoomRideCurrent.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Starts the ride-the-current game, takes a fish out of it and drives that fish by hand, checking
// its sequence, speed, target and contact after each call. Each test gets the running game from
// Enter and then calls the fish's own methods directly. The timed tests note the game clock first,
// run frames until enough time has passed and call Steer before they look at the result.
constexpr double kStepMs = 10.0;

class RideFishTest : public testing::Test {
 protected:
  // Gives null when the game does not start or the current node is another room, so each test
  // asserts the result before using it.
  RideCurrentGame* Enter() {
    game_.SetStepMs(kStepMs);
    if (!game_.Start("ridecurrent")) return nullptr;
    game_.RunFrames(1);
    auto* room = dynamic_cast<RoomRideCurrent*>(GetNodeManager().GetNode());
    return room ? room->GetGame() : nullptr;
  }
  // Frames until `ms` of game time passed since `start`.
  void RunUntilElapsed(int start, int ms) {
    game_.RunUntil([&] { return GetGameClock()->GetTime() - start >= ms; }, 100000);
  }

  QelTest::GameDriver game_;
};

TEST_F(RideFishTest, ATargetOffTheScreenIsIgnored) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideTuli* tuli = ride->GetTuli();
  tuli->SetVelocity(0.0f, 0.0f);
  const int sequence = tuli->GetSequence();
  const int targetX = tuli->GetTargetX();
  // The velocity was set to zero first, so IsMoving can turn true only through a target that is
  // accepted.
  tuli->SetTarget(801, 400, 3);
  EXPECT_FALSE(tuli->IsMoving());
  EXPECT_EQ(tuli->GetTargetX(), targetX);
  EXPECT_EQ(tuli->GetSequence(), sequence);
  tuli->SetTarget(-1, 400, 3);
  EXPECT_FALSE(tuli->IsMoving());
  // 800 is the last x accepted, one less than the refused 801. Height and tolerance are the same
  // in all three calls, so x alone decides.
  tuli->SetTarget(800, 400, 3);
  EXPECT_TRUE(tuli->IsMoving());
  EXPECT_EQ(tuli->GetTargetX(), 800);
  EXPECT_EQ(tuli->GetTolerance(), 3);
}

TEST_F(RideFishTest, TheSequenceShowsWhichWayTheFishHeads) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideTuli* tuli = ride->GetTuli();
  tuli->SetVelocity(30.0f, 0.0f);
  tuli->SetTarget(600, 400, 3);
  EXPECT_EQ(tuli->GetSequence(), RideFish::kMovingRight);
  tuli->SetTarget(100, 400, 3);
  EXPECT_EQ(tuli->GetSequence(), RideFish::kMovingLeft);
  // The target at 100 gave the left sequence a moment ago. With the velocity at zero the same
  // target gives the straight one, so the sequence depends on the motion as well as on the
  // target's side.
  tuli->SetVelocity(0.0f, 0.0f);
  tuli->SetTarget(100, 400, 3);
  EXPECT_EQ(tuli->GetSequence(), RideFish::kStraight);
}

TEST_F(RideFishTest, AHitLastsOneSecondOfGameTimeAndKeepsItsSequence) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideLusa* lusa = ride->GetLusa();
  const int start = GetGameClock()->GetTime();
  lusa->Hit();
  EXPECT_TRUE(lusa->IsHit());
  EXPECT_EQ(lusa->GetSequence(), RideFish::kHitSequence);
  // Stops two 10 ms steps short of the end, so the hit must still hold here.
  RunUntilElapsed(start, RideFish::kHitMs - 20);
  lusa->SetVelocity(30.0f, 0.0f);
  // A new target and a Steer would normally choose a moving sequence; during a hit neither may
  // replace the hit's.
  lusa->SetTarget(700, 480, 3);
  lusa->Steer();
  EXPECT_TRUE(lusa->IsHit());
  EXPECT_EQ(lusa->GetSequence(), RideFish::kHitSequence);
  RunUntilElapsed(start, RideFish::kHitMs);
  lusa->Steer();
  EXPECT_FALSE(lusa->IsHit());
  lusa->SetTarget(700, 480, 3);
  EXPECT_EQ(lusa->GetSequence(), RideFish::kMovingRight);
}

TEST_F(RideFishTest, TheTurboDoublesTheSpeedForTwoSecondsAtMost) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideTuli* tuli = ride->GetTuli();
  const float speed = static_cast<float>(tuli->GetSwimSpeed());
  tuli->Steer();
  const int start = GetGameClock()->GetTime();
  tuli->SetTurbo(true);
  tuli->SetTarget(500, 400, 3);
  EXPECT_FLOAT_EQ(tuli->GetSpeed(), 2.0f * speed);
  // The limit itself still counts as turbo; two steps later it must be gone.
  RunUntilElapsed(start, RideFish::kTurboLimitMs);
  tuli->Steer();
  EXPECT_TRUE(tuli->IsTurbo());
  RunUntilElapsed(start, RideFish::kTurboLimitMs + 20);
  tuli->Steer();
  EXPECT_FALSE(tuli->IsTurbo());
  tuli->SetTarget(500, 400, 3);
  EXPECT_FLOAT_EQ(tuli->GetSpeed(), speed);
  // The meter runs down again while the turbo is off.
  const int meter = tuli->GetTurboMeter();
  const int off = GetGameClock()->GetTime();
  RunUntilElapsed(off, 500);
  tuli->Steer();
  EXPECT_LT(tuli->GetTurboMeter(), meter);
}

TEST_F(RideFishTest, LusasHitBoxTouchesOnlyWhatOverlapsIt) {
  RideCurrentGame* ride = Enter();
  ASSERT_NE(ride, nullptr);
  RideLusa* lusa = ride->GetLusa();
  RideObstacle* can = nullptr;
  for (int i = 0; i < RideCurrentGame::kObstacleCount; ++i) {
    if (ride->GetObstacle(i)->GetType() == RideObstacle::kCan) can = ride->GetObstacle(i);
  }
  ASSERT_NE(can, nullptr);
  ride->PlaceObstacle(can, 0);
  lusa->SetPosition(400.0f, 480.0f);
  // Offsets from Lusa at (400, 480): 20 right and 20 down still touches, while 60 down or 70 right
  // does not.
  const struct {
    float x;
    float y;
    bool touches;
  } cases[] = {{400.0f, 480.0f, true}, {420.0f, 500.0f, true}, {400.0f, 540.0f, false}, {470.0f, 480.0f, false}};
  for (const auto& c : cases) {
    can->SetPosition(c.x, c.y);
    EXPECT_EQ(lusa->HitBoxTouches(*can), c.touches) << c.x << ", " << c.y;
  }
}

}  // namespace
