/*
 * Feeds the counter made-up millisecond times, one per finished frame, and checks at which frame
 * its rate changes and to what value.
 */
#include <gtest/gtest.h>

#include "game/framework/shell/FpsCounter.h"

namespace {

TEST(FpsCounterTest, FirstValueAfterTwentyFramesFromTheSecondGroupOfTen) {
  FpsCounter counter;
  int now = 1000;
  for (int i = 0; i < 19; ++i) {
    counter.FrameDone(now);
    now += 20;
    EXPECT_FLOAT_EQ(counter.GetFps(), 0.0f) << "frame " << i + 1;
  }
  counter.FrameDone(now);  // frame 20: ten frames over 200 ms
  EXPECT_FLOAT_EQ(counter.GetFps(), 50.0f);
  EXPECT_EQ(counter.GetTotalFrames(), 20);
}

TEST(FpsCounterTest, ValueChangesOnlyEveryTenthFrame) {
  FpsCounter counter;
  int now = 0;
  // The time moves before each call, so frames 11 to 20 take 100 ms: ten frames in a tenth of a
  // second give 100.
  for (int i = 0; i < 20; ++i) counter.FrameDone(now += 10);
  EXPECT_FLOAT_EQ(counter.GetFps(), 100.0f);
  for (int i = 0; i < 9; ++i) {
    counter.FrameDone(now += 40);
    EXPECT_FLOAT_EQ(counter.GetFps(), 100.0f);
  }
  counter.FrameDone(now += 40);
  EXPECT_FLOAT_EQ(counter.GetFps(), 25.0f);
}

TEST(FpsCounterTest, NoTimeElapsedKeepsTheLastValue) {
  FpsCounter counter;
  int now = 0;
  for (int i = 0; i < 20; ++i) counter.FrameDone(now += 5);
  EXPECT_FLOAT_EQ(counter.GetFps(), 200.0f);
  // A whole group ends with zero time elapsed, which gives no rate to divide out.
  for (int i = 0; i < 10; ++i) counter.FrameDone(now);
  EXPECT_FLOAT_EQ(counter.GetFps(), 200.0f);
}

}  // namespace
