#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Observer.h"
#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/sprite/Animation.h"
#include "QelSDK/src/sprite/FramePauseEvent.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "tests/support/BlitRecorder.h"
#include "tests/support/FourCCText.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using namespace Qel;
using QelTest::CodeText;
using QelTest::MemorySurface;

struct Recorder : Observer {
  void OnNotify(Observable*, uint32_t category, uint32_t code, std::intptr_t data) override {
    if (category == ObserverCategory::kAnimation) codes.push_back(CodeText(code));
    if (code == AnimationMessage::kDurationChanged && data) lastDuration = *reinterpret_cast<const int*>(data);
  }
  std::vector<std::string> codes;
  int lastDuration = -1;
};

// Counts its firings and remembers the arguments of the last one.
struct CountingEvent : FrameEvent {
  bool Fire(int start, int duration, int time) override {
    ++fired;
    lastStart = start;
    lastDuration = duration;
    lastTime = time;
    return false;
  }
  int fired = 0;
  int lastStart = -1;
  int lastDuration = -1;
  int lastTime = -1;
};

class AnimationFixture : public ::testing::Test {
 protected:
  // A frame track of the given durations; frame k shows a 10 x 10 image at (k, 0)
  // and carries events[k].
  void Build(const std::vector<int>& durations, int endMode = Animation::kEndStop) {
    track = std::make_shared<FrameTrack>();
    for (size_t k = 0; k < durations.size(); ++k) {
      FrameTrack::Frame frame;
      frame.image = std::make_shared<MemorySurface>(10, 10, PixelFormat::A8R8G8B8);
      frame.offset = Point(static_cast<int>(k), 0);
      events.push_back(std::make_shared<CountingEvent>());
      frame.events.push_back(events.back());
      track->InsertFrame(-1, durations[k], frame);
    }
    animation = std::make_shared<Animation>(&clock, 0);
    animation->SetLoopMode(endMode);
    ASSERT_TRUE(animation->AddTrack(0, track));
    animation->AddObserver(&recorder);
    recorder.codes.clear();
  }

  // Moves the clock to `ms` and runs one tick of every periodical.
  void TickAt(int ms) {
    clock.SetTime(ms);
    Periodical::UpdateAll();
  }

  std::vector<int> Fired() const {
    std::vector<int> counts;
    for (auto& event : events) counts.push_back(event->fired);
    return counts;
  }

  ManualSystemClock clock{1000};
  std::shared_ptr<FrameTrack> track;
  std::shared_ptr<Animation> animation;
  std::vector<std::shared_ptr<CountingEvent>> events;
  Recorder recorder;
};

TEST_F(AnimationFixture, WithoutFramesNothingStarts) {
  Build({});
  animation->Play(0);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_TRUE(recorder.codes.empty());
}

TEST_F(AnimationFixture, ZeroLengthFramesArePassedWithTheirEvents) {
  Build({100, 0, 50});
  EXPECT_EQ(track->GetStartTimes(), (std::vector<int>{0, 100, 100, 150}));
  EXPECT_EQ(animation->GetDuration(), 150);
  animation->Play(0);
  EXPECT_EQ(recorder.codes, (std::vector<std::string>{"bndc", "play"}));
  EXPECT_EQ(Fired(), (std::vector<int>{1, 0, 0}));
  TickAt(1000);
  TickAt(1100);
  EXPECT_EQ(track->GetCurrentFrame(), 2);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(events[2]->lastStart, 100);
  EXPECT_EQ(events[2]->lastDuration, 50);
  EXPECT_EQ(events[2]->lastTime, 100);
}

TEST_F(AnimationFixture, EndModeStopStopsAndHidesTheAnimation) {
  Build({100, 100});
  animation->Play(0);
  TickAt(1000);
  recorder.codes.clear();
  TickAt(1250);
  EXPECT_EQ(recorder.codes, (std::vector<std::string>{"stop", "bndc", "ende"}));
  EXPECT_FALSE(animation->IsPlaying());
  MemorySurface target(50, 50, PixelFormat::A8R8G8B8);
  QelTest::BlitRecorder blits;
  animation->Draw(&target, Rect(0, 0, 50, 50), Point());
  EXPECT_TRUE(blits.Records().empty());
  // The next tick takes the finished animation off the periodical list.
  TickAt(1300);
  EXPECT_FALSE(animation->IsActive());
}

TEST_F(AnimationFixture, EndModeHoldKeepsTheLastFrame) {
  Build({100, 100}, Animation::kEndHold);
  animation->Play(0);
  TickAt(1000);
  recorder.codes.clear();
  TickAt(1200);
  TickAt(1400);
  EXPECT_EQ(recorder.codes, (std::vector<std::string>{"stal", "ende"}));
  EXPECT_TRUE(animation->IsStalled());
  EXPECT_EQ(track->GetCurrentFrame(), 1);

  MemorySurface target(50, 50, PixelFormat::A8R8G8B8);
  QelTest::BlitRecorder blits;
  animation->Draw(&target, Rect(0, 0, 50, 50), Point(5, 6));
  ASSERT_EQ(blits.Records().size(), 1u);
  EXPECT_EQ(blits.Records()[0].sourceArea, Rect(0, 0, 10, 10));
  EXPECT_EQ(blits.Records()[0].destinationArea, Rect(6, 6, 16, 16));  // offset (1, 0) of frame 1
}

TEST_F(AnimationFixture, EndModeLoopWrapsAndFiresOnlyTheFrameLandedOn) {
  Build({100, 100, 100}, Animation::kEndLoop);
  animation->Play(0);
  TickAt(1000);
  TickAt(1250);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 1, 1}));
  recorder.codes.clear();
  TickAt(1350);  // 350 wraps to 50: frame 0 again, frames 1 and 2 are not fired again
  EXPECT_EQ(track->GetCurrentFrame(), 0);
  EXPECT_EQ(Fired(), (std::vector<int>{2, 1, 1}));
  TickAt(1960);  // 960 from the first start: three laps in, at 60
  EXPECT_EQ(recorder.codes, (std::vector<std::string>{"loop", "loop"}));
  EXPECT_EQ(track->GetCurrentFrame(), 0);
  EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(AnimationFixture, LoopWithoutDurationEndsInsteadOfDividingByZero) {
  Build({100, 100}, Animation::kEndLoop);
  animation->Play(0);
  TickAt(1000);
  animation->RemoveAllTracks();
  EXPECT_EQ(animation->GetDuration(), 0);
  TickAt(1100);
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationFixture, PlayingFromAFrameStartsTheClockThere) {
  Build({100, 100, 100, 100, 100});
  animation->Play(3);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0, 0, 1, 0}));
  TickAt(1000);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
  TickAt(1016);
  TickAt(1099);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0, 0, 1, 0}));
  TickAt(1100);
  EXPECT_EQ(track->GetCurrentFrame(), 4);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0, 0, 1, 1}));
}

// On a clock that began at 0, playing from frame 3 (which starts at 300 ms)
// puts the start of the run before the clock's 0: the run still goes on from
// frame 3 rather than jumping back to frame 0 on its second tick.
TEST_F(AnimationFixture, PlayingFromAFrameOnAClockStillBeforeItsStart) {
  clock.SetTime(0);
  Build({100, 100, 100, 100, 100});
  animation->Play(3);
  TickAt(0);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
  TickAt(16);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
  TickAt(99);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0, 0, 1, 0}));
  TickAt(100);
  EXPECT_EQ(track->GetCurrentFrame(), 4);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0, 0, 1, 1}));
}

// A run played again before its first tick starts clean: the time shift of
// the earlier run's start frame does not carry over into the new run.
TEST_F(AnimationFixture, PlayDropsATimeShiftLeftByAnEarlierRun) {
  Build({100, 100, 100, 100, 100});
  animation->Play(3);
  animation->Stop();
  animation->Play(0);
  TickAt(1000);
  EXPECT_EQ(track->GetCurrentFrame(), 0);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 0, 0, 1, 0}));
  TickAt(1100);
  EXPECT_EQ(track->GetCurrentFrame(), 1);

  // So does a run from another frame: it starts at that frame, not beyond it.
  animation->Stop();
  animation->Play(1);
  animation->Stop();
  animation->Play(2);
  TickAt(2000);
  EXPECT_EQ(track->GetCurrentFrame(), 2);
  TickAt(2099);
  EXPECT_EQ(track->GetCurrentFrame(), 2);
  TickAt(2100);
  EXPECT_EQ(track->GetCurrentFrame(), 3);
}

TEST_F(AnimationFixture, SeeksOutOfRangeAreRefused) {
  Build({100, 100});
  animation->Play(0);
  track->SeekFrame(-1);
  track->SeekFrame(2);
  EXPECT_EQ(track->GetCurrentFrame(), 0);
  animation->Stop();
  animation->Play(-5);  // a negative start frame plays from the start
  EXPECT_EQ(track->GetCurrentFrame(), 0);
}

TEST_F(AnimationFixture, PausedTimeDoesNotCount) {
  Build({100, 100});
  animation->Play(0);
  TickAt(1000);
  TickAt(1050);
  recorder.codes.clear();
  animation->Pause(true);
  animation->Pause(true);
  TickAt(1500);
  animation->Pause(false);
  EXPECT_EQ(recorder.codes, (std::vector<std::string>{"paus", "upau"}));
  TickAt(1549);  // 50 before the pause + 49 after it
  EXPECT_EQ(track->GetCurrentFrame(), 0);
  TickAt(1550);
  EXPECT_EQ(track->GetCurrentFrame(), 1);
}

TEST_F(AnimationFixture, TrackBookkeeping) {
  Build({100, 100});
  auto other = std::make_shared<FrameTrack>();
  EXPECT_FALSE(animation->AddTrack(0, other));
  EXPECT_FALSE(animation->AddTrack(1, track));
  EXPECT_FALSE(animation->AddTrack(-1, other));
  FrameTrack::Frame frame;
  other->InsertFrame(-1, 500, frame);
  EXPECT_TRUE(animation->AddTrack(7, other, -3));
  EXPECT_EQ(animation->GetDuration(), 500);
  EXPECT_EQ(recorder.lastDuration, 500);
  EXPECT_EQ(animation->GetTrackId(other.get()), 7);
  EXPECT_EQ(animation->GetFirstTrack(), track.get());
  EXPECT_TRUE(animation->RemoveTrack(other.get()));
  EXPECT_EQ(animation->GetDuration(), 200);
  EXPECT_EQ(other->GetOwner(), nullptr);
  // Growing a held track grows the animation.
  track->InsertFrame(0, 300, frame);
  EXPECT_EQ(animation->GetDuration(), 500);
}

TEST_F(AnimationFixture, BoundsAreTheCurrentFrames) {
  Build({100, 100});
  animation->Play(0);
  EXPECT_EQ(animation->GetBounds(), Rect(0, 0, 10, 10));
  TickAt(1000);
  TickAt(1100);
  EXPECT_EQ(animation->GetBounds(), Rect(1, 0, 11, 10));
}

class PauseEventFixture : public AnimationFixture {
 protected:
  void BuildWithPause(int minMs, int maxMs) {
    Build({100, 100, 100});
    FrameTrack::Frame frame;
    pause = std::make_shared<FramePauseEvent>(track.get(), minMs, maxMs);
    // Frame 1 gets the pause: rebuild the track with it.
    auto paused = std::make_shared<FrameTrack>();
    for (int k = 0; k < 3; ++k) {
      FrameTrack::Frame f = *track->GetFrame(k);
      if (k == 1) f.events.push_back(pause);
      paused->InsertFrame(-1, 100, f);
    }
    animation->RemoveAllTracks();
    track = paused;
    pause->SetOwner(track.get());
    ASSERT_TRUE(animation->AddTrack(0, track));
  }
  std::shared_ptr<FramePauseEvent> pause;
};

TEST_F(PauseEventFixture, HoldsTheFrameForARandomTimeThenShowsItWhole) {
  for (uint32_t seed : {1u, 7u, 12345u}) {
    BuildWithPause(500, 1500);
    GetRandom().Seed(seed);
    Random copy(seed);
    const int hold = 500 + copy.Next() % 1001;
    animation->Play(0);
    TickAt(1000);
    TickAt(1130);  // frame 1 reached 30 ms in: the clock goes back to its start
    ASSERT_EQ(track->GetCurrentFrame(), 1);
    EXPECT_TRUE(animation->IsPaused());
    EXPECT_EQ(pause->GetResumeTime(), 1130 + hold);
    TickAt(1130 + hold - 1);
    EXPECT_TRUE(animation->IsPaused()) << "seed " << seed;
    TickAt(1130 + hold);
    EXPECT_FALSE(animation->IsPaused()) << "seed " << seed;
    EXPECT_GE(hold, 500);
    EXPECT_LE(hold, 1500);
    // After the hold the frame still shows its whole 100 ms.
    TickAt(1130 + hold + 99);
    EXPECT_EQ(track->GetCurrentFrame(), 1);
    TickAt(1130 + hold + 100);
    EXPECT_EQ(track->GetCurrentFrame(), 2);
    animation->Stop();
    TickAt(5000);
    events.clear();
  }
}

TEST_F(PauseEventFixture, EqualBoundsDoNothing) {
  BuildWithPause(1000, 1000);
  animation->Play(0);
  TickAt(1000);
  TickAt(1100);
  EXPECT_FALSE(animation->IsPaused());
  TickAt(1200);
  EXPECT_EQ(track->GetCurrentFrame(), 2);
}

TEST_F(PauseEventFixture, DestroyedAnimationEndsTheHold) {
  BuildWithPause(500, 600);
  animation->Play(0);
  TickAt(1000);
  TickAt(1100);
  ASSERT_TRUE(pause->IsActive());
  animation.reset();
  track.reset();
  TickAt(1200);
  EXPECT_FALSE(pause->IsActive());
}

// A frame event of the last frame that stops the animation in the tick that
// reaches its end takes the end over: the observers hear its "stop" and no end
// message after it, and an animation stopped so is not held. One that stops
// and plays the animation again leaves the new run playing. Either way the
// track's advance ends there: no frame fires again for the run it stopped.
TEST_F(AnimationFixture, AFrameEventThatStopsTheAnimationAtItsEndTakesTheEndOver) {
  struct Action : FrameEvent {
    bool Fire(int, int, int) override {
      if (act) act();
      return false;
    }
    std::function<void()> act;
  };
  struct Case {
    const char* what;
    int endMode;
    bool playAgain;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"stop, end mode stop", Animation::kEndStop, false, {"stop"}},
      {"stop, end mode hold", Animation::kEndHold, false, {"stop"}},
      {"stop and play, end mode stop", Animation::kEndStop, true, {"stop", "bndc", "play"}},
      {"stop and play, end mode hold", Animation::kEndHold, true, {"stop", "bndc", "play"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({100, 100}, c.endMode);
    auto action = std::make_shared<Action>();
    Animation* played = animation.get();
    action->act = [played, again = c.playAgain] {
      played->Stop();
      if (again) played->Play(0);
    };
    FrameTrack::Frame last = *track->GetFrame(1);
    last.events.push_back(action);
    auto withAction = std::make_shared<FrameTrack>();
    withAction->InsertFrame(-1, 100, *track->GetFrame(0));
    withAction->InsertFrame(-1, 100, last);
    animation->RemoveAllTracks();
    track = withAction;
    ASSERT_TRUE(animation->AddTrack(0, track));

    animation->Play(0);
    TickAt(1000);
    recorder.codes.clear();
    TickAt(1250);  // past the end, through the last frame
    EXPECT_EQ(recorder.codes, c.codes);
    EXPECT_EQ(animation->IsPlaying(), c.playAgain);
    EXPECT_FALSE(animation->IsStalled());
    // Frame 0 fired at the first play (and at the second, when played again),
    // frame 1 once.
    EXPECT_EQ(Fired(), (std::vector<int>{c.playAgain ? 2 : 1, 1}));
    if (c.playAgain) {
      // The new run starts at its first tick and plays both frames.
      TickAt(1300);
      EXPECT_EQ(track->GetCurrentFrame(), 0);
      action->act = nullptr;
      TickAt(1400);
      EXPECT_EQ(track->GetCurrentFrame(), 1);
    }
    animation->Stop();
    TickAt(5000);
    events.clear();
  }
}

TEST_F(AnimationFixture, ObserverMayDestroyTheAnimationAtItsEnd) {
  Build({100});
  struct Killer : Observer {
    void OnNotify(Observable*, uint32_t, uint32_t code, std::intptr_t) override {
      if (code == AnimationMessage::kStop) owner->reset();
    }
    std::shared_ptr<Animation>* owner = nullptr;
  } killer;
  killer.owner = &animation;
  animation->RemoveObserver(&recorder);
  animation->AddObserver(&killer);
  animation->Play(0);
  TickAt(1000);
  TickAt(1200);
  EXPECT_EQ(animation, nullptr);
  TickAt(1300);
}

}  // namespace
