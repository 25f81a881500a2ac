// The driver's hand that chases a thing on the screen by eye: it waits until
// the player has taken the thing in, aims where the thing was drawn then (not
// where it is now), moves no faster than its speed, rests while the thing was
// not to be seen, and in the game moves the mouse the game reads.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "game/framework/objects/GenericObject.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/MouseChase.h"
#include "tools/gamedriver/ScriptRunner.h"

namespace {

// A thing of 40 by 20 pixels centred on (x, y).
MouseChase::Box At(int x, int y) { return MouseChase::Box{x - 20, y - 10, x + 20, y + 10}; }

TEST(MouseChaseTest, RestsUntilThePlayerHasTakenTheThingIn) {
  MouseChase hand(600, 250);
  int x = 100, y = 100;
  hand.Move(0, x, y);
  hand.See(0, true, At(400, 500));
  for (int t = 50; t < 250; t += 50) {
    hand.Move(t, x, y);
    EXPECT_EQ(x, 100) << "at " << t;
    EXPECT_EQ(y, 100) << "at " << t;
  }
  hand.Move(250, x, y);
  EXPECT_NE(x, 100);
}

TEST(MouseChaseTest, MovesStraightAtItsSpeedAndStopsOnTheThing) {
  MouseChase hand(600, 0);
  int x = 100, y = 100;
  hand.See(0, true, At(400, 500));
  hand.Move(0, x, y);
  // 60 pixels in 100 ms, along the line to (400, 500): 3 across for 4 down.
  hand.Move(100, x, y);
  EXPECT_EQ(x, 136);
  EXPECT_EQ(y, 148);
  int lastX = x, lastY = y;
  for (int t = 110; t <= 1200; t += 10) {
    hand.Move(t, x, y);
    EXPECT_LE(std::hypot(x - lastX, y - lastY), 6.0 + 1.5) << "at " << t;
    lastX = x;
    lastY = y;
  }
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 500);
}

TEST(MouseChaseTest, AimsWhereTheThingWasDrawnAReactionAgo) {
  MouseChase hand(100000, 150);
  int x = 0, y = 300;
  hand.Move(0, x, y);
  // The thing crosses the screen, 200 pixels every 100 ms.
  const int xs[] = {100, 300, 500, 700};
  for (int i = 0; i < 4; ++i) hand.See(i * 100, true, At(xs[i], 300));
  const struct {
    int time;
    int aimedX;
  } cases[] = {{150, 100}, {220, 100}, {250, 300}, {360, 500}, {500, 700}};
  for (const auto& c : cases) {
    hand.Move(c.time, x, y);
    EXPECT_EQ(x, c.aimedX) << "at " << c.time;
    EXPECT_EQ(y, 300);
  }
}

TEST(MouseChaseTest, RestsWhileTheThingWasHiddenOrOffTheScreen) {
  const struct {
    bool shown;
    MouseChase::Box box;
    bool moves;
    int aimedY;
  } cases[] = {
      {false, At(400, 300), false, 0},
      {true, MouseChase::Box{380, -60, 420, -4}, false, 0},   // above the screen
      {true, MouseChase::Box{820, 200, 880, 260}, false, 0},  // right of it
      {true, MouseChase::Box{380, -20, 420, 20}, true, 10},   // the part that shows
      {true, At(400, 300), true, 300},
  };
  for (const auto& c : cases) {
    MouseChase hand(100000, 0);
    int x = 50, y = 50;
    hand.Move(0, x, y);
    hand.See(0, c.shown, c.box);
    hand.Move(100, x, y);
    EXPECT_EQ(x != 50 || y != 50, c.moves) << c.box.left << "," << c.box.top;
    if (c.moves) {
      EXPECT_EQ(y, c.aimedY);
    }
  }
}

TEST(MouseChaseTest, TakesUpAMouseThatSomethingElseMoved) {
  MouseChase hand(1000, 0);
  int x = 100, y = 300;
  hand.See(0, true, At(700, 300));
  hand.Move(0, x, y);
  hand.Move(100, x, y);
  EXPECT_EQ(x, 200);
  // Moved by something else: the hand goes on from there.
  x = 600;
  hand.Move(150, x, y);
  EXPECT_EQ(x, 650);
}

class MouseChaseInGameTest : public testing::Test {
 protected:
  QelTest::GameDriver game_;
};

TEST_F(MouseChaseInGameTest, TheMouseTheGameReadsGoesToTheThingAtAPlayersPace) {
  game_.SetOption("graphics", "1");
  ASSERT_TRUE(game_.Start("ridecurrent"));
  game_.RunFrames(2);
  const GenericObject* bar = game_.FindObject("progressbar");
  ASSERT_NE(bar, nullptr);
  const Qel::Box3 bounds = bar->GetBounds();
  const int barX = (bounds.x1 + bounds.x2) / 2;
  const int barY = (bounds.y1 + bounds.y2) / 2;

  game_.MoveMouse(700, 100);
  game_.ChaseWithMouse("progressbar", 600, 200);
  // A fifth of a second to take it in (12 frames of 60 a second).
  game_.RunFrames(11);
  int x = 0, y = 0;
  game_.GetMousePosition(x, y);
  EXPECT_EQ(x, 700);
  EXPECT_EQ(y, 100);
  int frames = 0;
  for (; frames < 300 && (x != barX || y != barY); ++frames) {
    const int lastX = x, lastY = y;
    game_.RunFrames(1);
    game_.GetMousePosition(x, y);
    ASSERT_LE(std::hypot(x - lastX, y - lastY), 600.0 / 60.0 + 1.5);
  }
  EXPECT_EQ(x, barX);
  EXPECT_EQ(y, barY);
  // About 800 pixels at 10 a frame.
  EXPECT_GT(frames, 70);

  // A thing that does not show: the hand rests.
  game_.ChaseWithMouse("replaybut", 600, 0);
  game_.RunFrames(30);
  game_.GetMousePosition(x, y);
  EXPECT_EQ(x, barX);
  EXPECT_EQ(y, barY);
}

TEST(MouseChaseScriptTest, TheChaseCommandTakesASpeedAndAReaction) {
  const struct {
    const char* line;
    bool passes;
  } cases[] = {
      {"chase progressbar 600 200", true}, {"chase none", true},
      {"chase progressbar 600", false},    {"chase progressbar 0 200", false},
      {"chase progressbar 600 -1", false}, {"chase progressbar fast 200", false},
  };
  for (const auto& c : cases) {
    std::ostringstream log;
    ScriptRunner runner(log);
    const std::string script = std::string("option graphics=1\nstart ridecurrent\n") + c.line + "\nframes 2\n";
    EXPECT_EQ(runner.Run(script, testing::TempDir()), c.passes) << c.line << "\n" << log.str();
  }
}

}  // namespace
