// Frames that cannot differ from the one on screen go undrawn, but what the
// window shows can be lost outside the game: after an exposed, resized or
// re-focused window the next frame is drawn and presented whole, changed or
// not. And what the game draws beyond its nodes, the frame-rate text, counts
// as a change like any other.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "game/app/WinApp.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/ShellEvent.h"
#include "platform/shell/ShellEvents.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

using EventType = Platform::ShellEvent::Type;

struct WindowEventCase {
  const char* what;
  EventType type;
  bool gain;
  bool wholeFrame;
};

const WindowEventCase kWindowEvents[] = {
    {"uncovered or restored", EventType::kExpose, false, true},
    {"resized", EventType::kResize, false, true},
    {"focus back", EventType::kActivate, true, true},
    {"focus lost", EventType::kActivate, false, false},
    {"a key", EventType::kKeyDown, false, false},
    {"a click", EventType::kMouseDown, false, false},
};

TEST(IdleFrameTest, OnlyEventsThatShowTheWindowAnewNeedAWholeFrame) {
  for (const WindowEventCase& entry : kWindowEvents) {
    Platform::ShellEvent event;
    event.type = entry.type;
    event.gain = entry.gain;
    EXPECT_EQ(WinApp::NeedsWholeFrame(event), entry.wholeFrame) << entry.what;
  }
}

class IdleFrameRunTest : public testing::Test {
 protected:
  void SetUp() override {
    game_.SetOption("graphics", "1");
    ASSERT_TRUE(game_.Start("test")) << game_.GetFailure();
    ASSERT_TRUE(game_.ShowNode(4, [] { return std::make_unique<QelTest::TestRoom>(); }));
    game_.RunFrames(90);  // the characters swim in
  }

  Qel::SDLDisplayDevice& Display() { return *dynamic_cast<Qel::SDLDisplayDevice*>(GetWinApp()->GetDisplay()); }
  bool PresentedWhole() {
    const std::vector<Qel::Rect>& areas = Display().GetPresentedAreas();
    return areas.size() == 1 && areas[0] == Qel::Rect(0, 0, Display().GetWidth(), Display().GetHeight());
  }
  // Runs until a frame goes undrawn.
  bool Settle() {
    return game_.RunUntil([&] { return !game_.WasLastFrameDrawn(); }, 600);
  }

  QelTest::GameDriver game_;
};

TEST_F(IdleFrameRunTest, AfterTheWindowIsShownAnewTheNextFrameIsDrawnWhole) {
  for (const WindowEventCase& entry : kWindowEvents) {
    if (!entry.wholeFrame) continue;
    SCOPED_TRACE(entry.what);
    ASSERT_TRUE(Settle());
    Platform::ShellEvent event;
    event.type = entry.type;
    event.gain = entry.gain;
    event.x = 800;
    event.y = 600;
    ASSERT_TRUE(Platform::ShellEvents::Push(event));
    const int drawn = game_.GetDrawnFrames();
    game_.RunFrames(1);
    EXPECT_EQ(game_.GetDrawnFrames(), drawn + 1);
    EXPECT_TRUE(PresentedWhole());
  }
}

TEST_F(IdleFrameRunTest, UndrawnFramesWaitForTheirTurnLikeDrawnOnes) {
  // No swap waits for the screen when nothing is drawn: the frame pacer alone
  // keeps an idle room from running frames as fast as it can.
  ASSERT_TRUE(Settle());
  constexpr int kFrames = 30;
  Platform::FramePacer::SetFramesPerSecond(60);
  Platform::FramePacer::SetEnabled(true);
  const int drawn = game_.GetDrawnFrames();
  const auto start = std::chrono::steady_clock::now();
  game_.RunFrames(kFrames);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  Platform::FramePacer::SetEnabled(false);
  EXPECT_LT(game_.GetDrawnFrames() - drawn, kFrames / 2);
  // The first frame starts the schedule; each later one waits a period at least.
  EXPECT_GE(elapsed, std::chrono::microseconds(1000000 / 60) * (kFrames - 1));
}

TEST(IdleFrameTextTest, EveryNewFrameRateTextIsShown) {
  QelTest::GameDriver game;
  game.SetOption("graphics", "1");
  game.SetOption("showframerate", "1");
  ASSERT_TRUE(game.Start("test"));
  ASSERT_TRUE(game.ShowNode(4, [] { return std::make_unique<QelTest::TestRoom>(); }));
  game.RunFrames(90);
  ASSERT_TRUE(GetWinApp()->HasDebugText());
  std::string shown = GetWinApp()->GetDebugText();
  int changes = 0;
  int undrawn = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // The frame rate measured so far is what the next frame's text shows.
    const std::string due = GetWinApp()->ComposeDebugInfo();
    game.RunFrames(1);
    if (!game.WasLastFrameDrawn()) ++undrawn;
    if (due == shown) continue;
    shown = due;
    ++changes;
    EXPECT_TRUE(game.WasLastFrameDrawn()) << "frame " << frame << " is to show '" << shown << "'";
  }
  EXPECT_GT(changes, 0);
  EXPECT_GT(undrawn, 0);
}

}  // namespace
