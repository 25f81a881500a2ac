/*
 * Movement and timers are checked against game time, which stands still unless a test calls
 * Advance. A motion test sets a velocity or a target, then alternates Advance with Update, the
 * first Update only taking the starting time. A timer test starts a timer, advances and polls,
 * either through a list or directly. Arrivals and firings are read from an event recorder, made
 * before the action so that it hears the event.
 */
#include <gtest/gtest.h>

#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/GameTimerList.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "tests/game/framework/GameClockFixture.h"

namespace {

class Mover : public GenericObject {
 public:
  void OnTxtLine(const char* key, const char* value) override { GenericObject::OnTxtLine(key, value); }
};

class MotionTest : public GameClockFixture {};

TEST_F(MotionTest, VelocityMovesByGameTimeAndNotWhilePaused) {
  Mover mover;
  mover.SetVelocity(100.0f, 0.0f);
  mover.Update();  // first step only records the time
  Advance(500);
  mover.Update();
  EXPECT_FLOAT_EQ(mover.GetX(), 50.0f);
  // The paused second would add 100 px at this speed. After resuming, only the last 100 ms count:
  // 50 + 100 * 0.1 = 60, not 160.
  GetGameClock()->Pause(true);
  Advance(1000);
  mover.Update();
  EXPECT_FLOAT_EQ(mover.GetX(), 50.0f);
  GetGameClock()->Pause(false);
  Advance(100);
  mover.Update();
  EXPECT_FLOAT_EQ(mover.GetX(), 60.0f) << "no jump when the clock resumes";
}

TEST_F(MotionTest, PolarVelocityPointsUpAtNinetyDegrees) {
  Mover mover;
  mover.SetVelocityPolar(90.0f, 10.0f);
  EXPECT_NEAR(mover.GetVX(), 0.0f, 1e-4f);
  // Screen y grows downwards, so a heading of 90 degrees gives a negative y velocity. The
  // tolerance covers the cosine of 90 degrees, which is not exactly zero in floating point.
  EXPECT_NEAR(mover.GetVY(), -10.0f, 1e-4f);
  EXPECT_NEAR(mover.GetHeadingDegrees(), 90.0f, 1e-3f);
}

TEST_F(MotionTest, MoveToArrivesOnceAndStops) {
  ObjectEventRecorder events;
  Mover mover;
  mover.SetPosition(0.0f, 0.0f);
  mover.MoveTo(100.0f, 0.0f, 200.0f);
  mover.Update();
  // 100 px at 200 px/s needs about ten steps of 50 ms; the limit of 40 ends the loop if the mover
  // never arrives.
  for (int i = 0; i < 40 && mover.IsMoving(); ++i) {
    Advance(50);
    mover.Update();
  }
  EXPECT_FALSE(mover.IsMoving());
  EXPECT_NEAR(mover.GetX(), 100.0f, 2.0f);
  EXPECT_FLOAT_EQ(mover.GetSpeed(), 0.0f);
  ASSERT_EQ(events.Count(ObjectEvent::kArrived), 1u);
  EXPECT_EQ(events.events[0].second, Qel::ToEventData(static_cast<GenericObject*>(&mover)));
  // One more step after the arrival must not send the event again.
  Advance(50);
  mover.Update();
  EXPECT_EQ(events.Count(ObjectEvent::kArrived), 1u);
}

TEST_F(MotionTest, OvershootJumpsToTheTarget) {
  Mover mover;
  mover.SetPosition(0.0f, 0.0f);
  // At this speed a 20 ms step covers 20 px, twice the distance to the target, so no step ends
  // near it.
  mover.MoveTo(10.0f, 0.0f, 1000.0f);
  mover.Update();
  Advance(20);
  mover.Update();  // moves with the old (zero) velocity, then aims
  Advance(20);
  mover.Update();  // 20 px past the target: the steering jumps back to it
  Advance(1);
  mover.Update();
  EXPECT_FALSE(mover.IsMoving());
  EXPECT_NEAR(mover.GetX(), 10.0f, 2.0f);
}

TEST_F(MotionTest, DistanceIsStrictlyInside) {
  Mover mover;
  // The offsets 3 and 4 give a distance of exactly 5, which a radius of 5 leaves out.
  mover.SetPosition(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(mover.DistanceTo(0.0f, 0.0f), 5.0f);
  EXPECT_FALSE(mover.IsWithin(0.0f, 0.0f, 5.0f));
  EXPECT_TRUE(mover.IsWithin(0.0f, 0.0f, 5.01f));
}

class TimerTest : public GameClockFixture {};

TEST_F(TimerTest, FiresOncePerStartAtItsTime) {
  ObjectEventRecorder events;
  GameTimerList timers;
  GameTimer* timer = timers.Add("blink", 500);
  timers.PollAll();
  EXPECT_EQ(events.Count(ObjectEvent::kTimerFired), 0u) << "a new timer is stopped";
  timer->Start();
  // One millisecond short of the interval nothing fires; at exactly 500 ms it does. The second
  // poll after that finds the timer stopped.
  Advance(499);
  timers.PollAll();
  EXPECT_EQ(events.Count(ObjectEvent::kTimerFired), 0u);
  Advance(1);
  timers.PollAll();
  timers.PollAll();
  EXPECT_EQ(events.Count(ObjectEvent::kTimerFired), 1u);
  EXPECT_EQ(events.events.back().second, Qel::ToEventData(timer));
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerTest, StartWithZeroKeepsTheLastInterval) {
  GameTimer timer("t", 500);
  timer.Start(200);
  // Zero means "as before": the 200 of the last start is kept, not the constructor's 500, and the
  // fire time counts from now.
  timer.Start(0);
  EXPECT_EQ(timer.GetInterval(), 200);
  EXPECT_EQ(timer.GetFireTime(), GetGameClock()->GetTime() + 200);
}

TEST_F(TimerTest, StopFiresOnlyARunningTimerWhenAsked) {
  ObjectEventRecorder events;
  GameTimer timer("t", 500);
  EXPECT_FALSE(timer.Stop(TimerStop::kFire));
  timer.Start();
  EXPECT_TRUE(timer.Stop(TimerStop::kSilent));
  EXPECT_EQ(events.events.size(), 0u);
  timer.Start();
  EXPECT_TRUE(timer.Stop(TimerStop::kFire));
  EXPECT_EQ(events.Count(ObjectEvent::kTimerFired), 1u);
}

TEST_F(TimerTest, GameTimeStandsStillWithTheApplicationClock) {
  GameTimer timer("t", 100);
  timer.Start();
  // Game time follows the application clock, so pausing that one also holds back the timer.
  GetApplicationClock()->Pause(true);
  Advance(1000);
  EXPECT_FALSE(timer.Poll(GetGameClock()->GetTime()));
  GetApplicationClock()->Pause(false);
  Advance(100);
  EXPECT_TRUE(timer.Poll(GetGameClock()->GetTime()));
}

TEST(GameTimerNameTest, LongNamesAreCut) {
  GameTimer timer(std::string(40, 'x'), 1);
  EXPECT_EQ(timer.GetName().size(), GameTimer::kMaxNameLength);
}

}  // namespace
