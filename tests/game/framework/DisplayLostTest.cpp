// A lost hardware display during a run: frames go on without drawing, the
// game keeps its clocks and input, and once the device is reset the frames
// draw the same picture as a run that never lost it (managed textures kept
// their pixels). Runs in a window on the test run's X display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "game/app/WinApp.h"
#include "platform/shell/ShellEvent.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

using Change = WinApp::DisplayChange;
using Type = Platform::ShellEvent::Type;

class DisplayLostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!game_.UseXDisplay()) GTEST_SKIP() << "no X display";
    game_.SetOption("graphics", "3");
    ASSERT_TRUE(game_.Start("test")) << game_.GetFailure();
    if (!game_.UsesHardwareRenderer()) GTEST_SKIP() << "no OpenGL context on this display";
  }

  Qel::D3DDisplayDevice& Display() { return *GetWinApp()->GetD3DDisplay(); }

  std::vector<uint8_t> Screen() {
    int width = 0, height = 0;
    return game_.ReadBackBuffer(width, height);
  }

  // The same run from the start, never losing its display: the screen after
  // `frames` frames with the pearl clicked after `clickAfter` of them.
  std::vector<uint8_t> UninterruptedScreen(int clickAfter, int frames) {
    EXPECT_TRUE(game_.Restart());
    game_.RunFrames(clickAfter);
    EXPECT_TRUE(game_.ClickObject("Pearl"));
    game_.RunFrames(frames - game_.GetFrameCount());
    EXPECT_EQ(game_.GetDrawnFrames(), frames);
    return Screen();
  }

  QelTest::GameDriver game_;
};

TEST_F(DisplayLostTest, FramesGoOnUndrawnUntilTheResetThenDrawAsBefore) {
  game_.RunFrames(20);
  EXPECT_TRUE(game_.WasLastFrameDrawn());
  ASSERT_TRUE(game_.LoseDisplay());
  const int time = game_.GetTime();

  // Lost: the game runs on (clock, animation, a click on the pearl) unseen.
  game_.RunFrames(5);
  EXPECT_TRUE(game_.ClickObject("Pearl"));
  game_.RunFrames(10);
  EXPECT_EQ(game_.GetFrameCount(), 38);
  EXPECT_EQ(game_.GetDrawnFrames(), 20);
  EXPECT_FALSE(game_.WasLastFrameDrawn());
  EXPECT_TRUE(Display().IsLost());
  EXPECT_GT(game_.GetTime(), time + 250);
  EXPECT_TRUE(game_.RunUntil([&] { return !game_.IsObjectVisible("Pearl"); }, 120));

  // Back: the next frame resets the device and draws.
  ASSERT_TRUE(game_.RestoreDisplay());
  const int frames = game_.GetFrameCount();
  game_.RunFrames(1);
  EXPECT_TRUE(game_.WasLastFrameDrawn());
  EXPECT_FALSE(Display().IsLost());
  game_.RunFrames(4);
  const int total = game_.GetFrameCount();
  EXPECT_EQ(game_.GetDrawnFrames(), 20 + total - frames);
  const std::vector<uint8_t> afterReset = Screen();

  const std::vector<uint8_t> reference = UninterruptedScreen(25, total);
  ASSERT_EQ(afterReset.size(), reference.size());
  EXPECT_TRUE(afterReset == reference) << "the picture after the reset differs from a run without it";
}

TEST_F(DisplayLostTest, AResizedWindowHasTheDeviceResetAtTheNextFrame) {
  game_.RunFrames(10);
  ASSERT_TRUE(game_.ResizeWindow(640, 480));
  // Host events are handled before the next frame: the shell marks the
  // device lost when it reads this one.
  const int frames = game_.GetFrameCount();
  for (int pass = 0; pass < 100 && !Display().IsLost() && game_.GetFrameCount() == frames; ++pass) {
    GetWinApp()->RunOnce();
  }
  EXPECT_TRUE(Display().IsLost());
  EXPECT_EQ(game_.GetFrameCount(), frames);
  game_.RunFrames(1);
  EXPECT_FALSE(Display().IsLost());
  EXPECT_TRUE(game_.WasLastFrameDrawn());
  EXPECT_EQ(Display().GetWidth(), 800);
  EXPECT_EQ(Display().GetHeight(), 600);
  game_.RunFrames(4);
  EXPECT_EQ(game_.GetDrawnFrames(), 15);
}

struct ChangeCase {
  Type type;
  bool gain;
  bool fullScreen;
  Change change;
};

TEST(DisplayChangeTest, OnlyAFullScreenFocusChangeOrANewWindowSizeTouchTheDevice) {
  const ChangeCase cases[] = {
      {Type::kActivate, false, true, Change::kLost},
      {Type::kActivate, true, true, Change::kBack},
      {Type::kActivate, false, false, Change::kNone},
      {Type::kActivate, true, false, Change::kNone},
      {Type::kResize, false, false, Change::kLostUntilNextFrame},
      {Type::kResize, false, true, Change::kLostUntilNextFrame},
      {Type::kExpose, false, true, Change::kNone},
      {Type::kExpose, false, false, Change::kNone},
      {Type::kKeyDown, false, true, Change::kNone},
  };
  for (const ChangeCase& entry : cases) {
    Platform::ShellEvent event;
    event.type = entry.type;
    event.gain = entry.gain;
    EXPECT_EQ(WinApp::DisplayChangeOf(event, entry.fullScreen), entry.change)
        << "event " << static_cast<int>(entry.type) << ", gain " << entry.gain << ", full screen " << entry.fullScreen;
  }
}

}  // namespace
