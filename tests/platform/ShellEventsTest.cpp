// The host's event queue and mouse on SDL's headless video driver: window
// events pushed through the seam come back as the game sees them, pushed
// events pass while the host's own input is ignored, and a pinned mouse is
// the program's alone.
#include <gtest/gtest.h>

#include "platform/shell/ShellEvents.h"
#include "platform/video/VideoSystem.h"

namespace {

using Platform::ShellEvent;
using Platform::ShellEvents;
using Platform::VideoSystem;

class ShellEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    VideoSystem::UseDriver("dummy");
    ASSERT_TRUE(VideoSystem::Acquire());
    VideoSystem::ModeRequest mode;
    mode.width = 64;
    mode.height = 48;
    mode.bitsPerPixel = 32;
    screen_ = VideoSystem::OpenMode(mode);
    ASSERT_NE(screen_, nullptr);
    ShellEvent ignored;
    while (ShellEvents::Poll(ignored)) {}
  }
  void TearDown() override {
    ShellEvents::IgnoreHostInput(false);
    VideoSystem::PinMouse(false);
    screen_.reset();
    VideoSystem::Release();
  }

  std::unique_ptr<Platform::VideoSurface> screen_;
};

TEST_F(ShellEventsTest, WindowEventsComeBackAsPushed) {
  ShellEvent resize;
  resize.type = ShellEvent::Type::kResize;
  resize.x = 640;
  resize.y = 480;
  ASSERT_TRUE(ShellEvents::Push(resize));
  ShellEvent expose;
  expose.type = ShellEvent::Type::kExpose;
  ASSERT_TRUE(ShellEvents::Push(expose));

  ShellEvent out;
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.type, ShellEvent::Type::kResize);
  EXPECT_EQ(out.x, 640);
  EXPECT_EQ(out.y, 480);
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.type, ShellEvent::Type::kExpose);
  EXPECT_FALSE(ShellEvents::Poll(out));

  resize.x = 0;
  EXPECT_FALSE(ShellEvents::Push(resize)) << "a window has a size";
}

TEST_F(ShellEventsTest, PushedInputPassesWhileTheHostsIsIgnored) {
  ShellEvents::IgnoreHostInput(true);
  ShellEvent focus;
  focus.type = ShellEvent::Type::kActivate;
  focus.gain = false;
  ASSERT_TRUE(ShellEvents::Push(focus));
  ShellEvent key;
  key.type = ShellEvent::Type::kKeyDown;
  key.key = 'a';
  ASSERT_TRUE(ShellEvents::Push(key));
  ShellEvent out;
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.type, ShellEvent::Type::kActivate);
  EXPECT_FALSE(out.gain);
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.type, ShellEvent::Type::kKeyDown);
  EXPECT_EQ(out.key, 'a');
}

// A key keeps the character it typed and the Num Lock state; a release types
// nothing.
TEST_F(ShellEventsTest, KeysComeBackWithTheCharacterTypedAndNumLock) {
  ShellEvent key;
  key.type = ShellEvent::Type::kKeyDown;
  key.key = 257;
  key.character = '1';
  key.numLock = true;
  ASSERT_TRUE(ShellEvents::Push(key));
  key.type = ShellEvent::Type::kKeyUp;
  ASSERT_TRUE(ShellEvents::Push(key));
  key.type = ShellEvent::Type::kKeyDown;
  key.key = '1';
  key.character = 0x1F600;  // beyond what the host's keys carry
  key.numLock = false;
  ASSERT_TRUE(ShellEvents::Push(key));
  ShellEvent out;
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.key, 257);
  EXPECT_EQ(out.character, '1');
  EXPECT_TRUE(out.numLock);
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.type, ShellEvent::Type::kKeyUp);
  EXPECT_EQ(out.character, 0);
  EXPECT_TRUE(out.numLock);
  ASSERT_TRUE(ShellEvents::Poll(out));
  EXPECT_EQ(out.character, 0);
  EXPECT_FALSE(out.numLock);
}

TEST_F(ShellEventsTest, APinnedMouseIsWhereTheProgramPutIt) {
  VideoSystem::PinMouse(true);
  int x = -1, y = -1;
  VideoSystem::MousePosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  ShellEvents::WarpMouse(30, 40);
  VideoSystem::MousePosition(x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // A button event moves it to its point; negative positions clamp to 0.
  ShellEvent press;
  press.type = ShellEvent::Type::kMouseDown;
  press.button = 1;
  press.x = 12;
  press.y = -5;
  ASSERT_TRUE(ShellEvents::Push(press));
  VideoSystem::MousePosition(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 0);

  // Unpinned, the host's position counts again (the headless driver's own,
  // moved by a warp).
  VideoSystem::PinMouse(false);
  ShellEvents::WarpMouse(7, 9);
  VideoSystem::MousePosition(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

}  // namespace
