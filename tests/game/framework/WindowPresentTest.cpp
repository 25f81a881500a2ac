// What the window shows, read from the window system, against the picture the
// hardware renderer drew. With OpenGL in a window whose driver can copy a part
// of the back buffer to the window, a frame that changes only a part of the
// picture is drawn and shown only there; every other pixel of the window must
// still hold the earlier frames. Characters swim into the tests' room, the
// room idles, then the mouse moves it on again: after every frame, drawn or
// not, the window equals the last picture drawn. A copy of the wrong area, a
// copy upside down or one pixel short leaves the window unlike it. Another
// window over this one would hide it from the reading: the suite runs alone
// (cmake/QelTestSuitesAdd.cmake).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/FrameRecorder.h"
#include "game/app/WinApp.h"
#include "game/framework/shell/IGameApp.h"
#include "platform/video/VideoSystem.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

constexpr int kTestRoomNode = 4;
// On a display of 16 bits a pixel the picture drawn and the window hold the
// same 5-6-5 pixels, but each widens a channel to 8 bits its own way (by at
// most 7 apart); at 24 bits they agree exactly. A stale or misplaced pixel
// differs by far more.
constexpr int kTolerance = 8;

struct WindowCheck {
  int frames = 0;
  int partial = 0;  // drawn frames limited to a part of the picture
  int unlike = 0;   // frames after which the window was unlike the picture
  std::string first;
};

// Compares the window with the last picture drawn; notes the first pixel unlike.
void CompareWindow(QelTest::GameDriver& game, WindowCheck& check) {
  ++check.frames;
  int width = 0, height = 0;
  const std::vector<uint8_t> drawn = game.ReadBackBuffer(width, height);
  int windowWidth = 0, windowHeight = 0;
  const std::vector<uint8_t> shown = Platform::VideoSystem::ReadWindowPixels(windowWidth, windowHeight);
  if (drawn.empty() || shown.size() != drawn.size() || windowWidth != width || windowHeight != height) {
    ++check.unlike;
    if (check.first.empty()) {
      std::ostringstream text;
      text << "frame " << game.GetFrameCount() << ": picture " << width << "x" << height << ", window " << windowWidth
           << "x" << windowHeight;
      check.first = text.str();
    }
    return;
  }
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (std::abs(static_cast<int>(drawn[i]) - static_cast<int>(shown[i])) <= kTolerance) continue;
    ++check.unlike;
    if (check.first.empty()) {
      const size_t pixel = i / 3;
      std::ostringstream text;
      text << "frame " << game.GetFrameCount() << " at (" << pixel % static_cast<size_t>(width) << ", "
           << pixel / static_cast<size_t>(width) << ") channel " << i % 3 << ": drawn " << int{drawn[i]} << ", window "
           << int{shown[i]};
      check.first = text.str();
    }
    return;
  }
}

TEST(WindowPresentTest, TheWindowShowsEveryFrameAsDrawnWhenOnlyPartsChange) {
  QelTest::GameDriver game;
  if (!game.UseXDisplay()) GTEST_SKIP() << "no X display";
  game.KeepFramePictures(true);
  game.SetOption("graphics", "3");
  ASSERT_TRUE(game.Start("test")) << game.GetFailure();
  if (!game.UsesHardwareRenderer()) GTEST_SKIP() << "no OpenGL context on this display";
  if (!Platform::VideoSystem::CanPresentOpenGLArea()) {
    GTEST_SKIP() << "the OpenGL driver lacks GLX_MESA_copy_sub_buffer: every frame is presented whole";
  }
  int width = 0, height = 0;
  ASSERT_FALSE(Platform::VideoSystem::ReadWindowPixels(width, height).empty()) << "the window cannot be read";

  WindowCheck check;
  const Qel::Rect screen(0, 0, width, height);
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(1, game.RunFrames(1)) << game.GetFailure();
      if (game.WasLastFrameDrawn()) {
        const Qel::Rect* area = GetWinApp()->GetFrameRecorder().GetChangedArea();
        if (area && !(*area == screen)) ++check.partial;
      }
      CompareWindow(game, check);
    }
  };
  frames(3);
  game.ShowNode(kTestRoomNode, [] { return std::make_unique<QelTest::TestRoom>(); });
  frames(60);  // the characters swim in
  frames(30);  // idle
  for (int step = 0; step < 12; ++step) {
    game.MoveMouse(120 + step * 31, 90 + step * 19);
    frames(1);
  }
  frames(30);  // idle again
  game.MoveMouse(40, 500);
  frames(5);

  EXPECT_EQ(0, check.unlike) << "of " << check.frames << " frames; the first: " << check.first;
  // The partial copy was what was looked at.
  EXPECT_GT(check.partial, 0);
  EXPECT_LT(game.GetDrawnFrames(), game.GetFrameCount());
}

}  // namespace
