// The fish of the angler chase: which heading frame a heading wants, which
// way the sprite turns (ties backwards), the light's offset per heading.
#include <gtest/gtest.h>

#include "game/minigames/angler/AnglerChaseFish.h"
#include "game/minigames/angler/AnglerFish.h"

namespace {

TEST(AnglerFishTest, HeadingsGiveFramesClockwiseFromNorth) {
  struct Case {
    float degrees;
    int frames;
    int wanted;
  };
  for (const Case& c : {Case{90.0f, 8, 0}, Case{0.0f, 8, 2}, Case{-90.0f, 8, 4}, Case{180.0f, 8, 6}, Case{45.0f, 8, 1},
                        Case{0.0f, 16, 4}, Case{-90.0f, 16, 8}, Case{100.0f, 16, 0}, Case{115.0f, 16, 15},
                        // Half a frame short of north rounds up to the frame count: no turn.
                        Case{90.0f + 360.0f / 32.0f, 16, 16}}) {
    EXPECT_EQ(AnglerFish::WantedHeadingFrame(c.degrees, c.frames), c.wanted) << c.degrees << " of " << c.frames;
  }
}

TEST(AnglerFishTest, TheSpriteTurnsTheShorterWayAndBackwardsOnATie) {
  struct Case {
    int current;
    int wanted;
    int frames;
    int direction;
  };
  for (const Case& c : {Case{0, 1, 8, 1}, Case{1, 0, 8, -1}, Case{7, 1, 8, 1}, Case{1, 7, 8, -1}, Case{2, 6, 8, -1},
                        Case{6, 2, 8, -1}, Case{0, 8, 16, -1}, Case{3, 10, 16, 1}}) {
    EXPECT_EQ(AnglerFish::TurnDirection(c.current, c.wanted, c.frames), c.direction)
        << c.current << " -> " << c.wanted << " of " << c.frames;
  }
}

TEST(AnglerFishTest, TheLightSitsAheadOfTheHeadExceptOnFrameOne) {
  EXPECT_EQ(AnglerChaseFish::LightOffset(1), Qel::Point(0, 0));
  EXPECT_EQ(AnglerChaseFish::LightOffset(0), Qel::Point(0, -45));
  EXPECT_EQ(AnglerChaseFish::LightOffset(4), Qel::Point(45, 0));
  EXPECT_EQ(AnglerChaseFish::LightOffset(8), Qel::Point(0, 35));
  EXPECT_EQ(AnglerChaseFish::LightOffset(12), Qel::Point(-45, 0));
  EXPECT_EQ(AnglerChaseFish::LightOffset(15), Qel::Point(-25, -25));
  EXPECT_EQ(AnglerChaseFish::LightOffset(-1), Qel::Point(0, 0));
}

}  // namespace
