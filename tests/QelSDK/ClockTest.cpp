#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "QelSDK/src/foundation/Clock.h"
#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/SystemClock.h"
#include "QelSDK/src/foundation/WinSystemClock.h"

namespace {

using namespace Qel;

TEST(SystemClock, RealClockIsRegisteredBeforeMain) {
  SystemClock* clock = GetSystemClock();
  ASSERT_NE(nullptr, clock);
  EXPECT_NE(nullptr, dynamic_cast<Win::WinSystemClock*>(clock));
  const int first = clock->GetTime();
  EXPECT_GE(first, 0);
  EXPECT_GE(clock->GetTime(), first);
}

// Destroying the registered clock leaves none, also when another clock was
// registered before it; destroying one that was replaced leaves the later one.
TEST(SystemClock, TheLatestClockIsRegisteredUntilItIsDestroyed) {
  {
    ManualSystemClock manual(500);
    EXPECT_EQ(&manual, GetSystemClock());
    {
      ManualSystemClock inner;
      EXPECT_EQ(&inner, GetSystemClock());
    }
    EXPECT_EQ(nullptr, GetSystemClock());
    Clock clock;  // without a system clock time stands at 0
    EXPECT_EQ(nullptr, clock.GetSource());
    EXPECT_EQ(0, clock.GetTime());
  }
  EXPECT_EQ(nullptr, GetSystemClock());

  auto first = std::make_unique<ManualSystemClock>();
  auto second = std::make_unique<ManualSystemClock>();
  first.reset();
  EXPECT_EQ(second.get(), GetSystemClock());
  second.reset();
  EXPECT_EQ(nullptr, GetSystemClock());
}

class ClockOverManualSource : public ::testing::Test {
 protected:
  ManualSystemClock source_{1000};
};

TEST_F(ClockOverManualSource, NewClockReadsZeroThenFollowsItsSource) {
  Clock clock(&source_);
  EXPECT_EQ(0, clock.GetTime());
  source_.Advance(250);
  EXPECT_EQ(250, clock.GetTime());
}

TEST_F(ClockOverManualSource, NullSourceMeansTheRegisteredSystemClock) {
  Clock clock;
  EXPECT_EQ(&source_, clock.GetSource());
  source_.Advance(40);
  EXPECT_EQ(40, clock.GetTime());
}

TEST_F(ClockOverManualSource, PauseAndResumeKeepTheReading) {
  Clock clock(&source_);  // reads 0 at source 1000
  source_.SetTime(1300);
  clock.Pause(true);
  EXPECT_TRUE(clock.IsPaused());
  source_.SetTime(1800);
  EXPECT_EQ(300, clock.GetTime());
  clock.Pause(false);
  EXPECT_FALSE(clock.IsPaused());
  EXPECT_EQ(300, clock.GetTime());
  source_.Advance(100);
  EXPECT_EQ(400, clock.GetTime());
}

// A second pause starts the pause again: the time between the two pauses
// counts once the clock is resumed. (The application pauses a clock only when
// it is running, so its clocks never meet this.)
TEST_F(ClockOverManualSource, SecondPauseStartsThePauseAgain) {
  Clock clock(&source_);
  clock.Pause(true);  // at 1000, reading 0
  source_.SetTime(1200);
  clock.Pause(true);
  EXPECT_EQ(200, clock.GetTime());
  source_.SetTime(1500);
  EXPECT_EQ(200, clock.GetTime());
  clock.Pause(false);
  EXPECT_EQ(200, clock.GetTime());
  source_.Advance(10);
  EXPECT_EQ(210, clock.GetTime());
}

TEST_F(ClockOverManualSource, ResumingARunningClockChangesNothing) {
  Clock clock(&source_);
  source_.Advance(70);
  clock.Pause(false);
  EXPECT_EQ(70, clock.GetTime());
  source_.Advance(30);
  EXPECT_EQ(100, clock.GetTime());
}

TEST_F(ClockOverManualSource, SetTime) {
  Clock clock(&source_);
  source_.Advance(900);
  clock.SetTime(0);
  EXPECT_EQ(0, clock.GetTime());
  clock.SetTime(5000);
  source_.Advance(1);
  EXPECT_EQ(5001, clock.GetTime());
}

// Set while paused, the offset is taken from the source's present time: the
// clock then reads the new time less the time the pause has lasted so far, and
// goes on from there when it is resumed.
TEST_F(ClockOverManualSource, SetTimeWhilePausedCountsFromTheSourceTime) {
  Clock clock(&source_);
  source_.Advance(300);
  clock.Pause(true);  // at 1300, reading 300
  source_.Advance(200);
  clock.SetTime(0);  // offset 1500
  EXPECT_EQ(-200, clock.GetTime());
  source_.Advance(50);
  EXPECT_EQ(-200, clock.GetTime());
  clock.Pause(false);
  EXPECT_EQ(-200, clock.GetTime());
  source_.Advance(25);
  EXPECT_EQ(-175, clock.GetTime());
}

TEST_F(ClockOverManualSource, ClockOverPausedClockStandsStill) {
  Clock application(&source_);
  Clock game(&application);
  source_.Advance(100);
  application.Pause(true);
  source_.Advance(5000);
  EXPECT_EQ(100, game.GetTime());
  EXPECT_FALSE(game.IsPaused());
  application.Pause(false);
  source_.Advance(1);
  EXPECT_EQ(101, game.GetTime());

  // Both paused: each resumes to its own reading.
  game.Pause(true);
  application.Pause(true);
  source_.Advance(700);
  application.Pause(false);
  EXPECT_EQ(101, game.GetTime());
  game.Pause(false);
  source_.Advance(9);
  EXPECT_EQ(110, game.GetTime());
  EXPECT_EQ(110, application.GetTime());
}

TEST_F(ClockOverManualSource, FrameTimeIsTheLastSample) {
  Clock clock(&source_);
  EXPECT_EQ(0, clock.GetFrameTime());
  source_.Advance(16);
  EXPECT_EQ(16, clock.Update());
  source_.Advance(16);
  EXPECT_EQ(16, clock.GetFrameTime());
  EXPECT_EQ(32, clock.GetTime());
}

TEST(Clock, ElapsedTimeSurvivesTheCounterWrap) {
  ManualSystemClock source(INT_MAX - 50);
  Clock clock(&source);
  source.Advance(100);  // passes the end of the counter
  EXPECT_EQ(100, clock.GetTime());
  clock.Pause(true);
  source.Advance(1000);
  clock.Pause(false);
  source.Advance(5);
  EXPECT_EQ(105, clock.GetTime());
}

}  // namespace
