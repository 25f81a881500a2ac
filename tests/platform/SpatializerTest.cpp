/*
 * Compares the gains and pitch that Spatializer computes with values worked out by hand. Most
 * tests build a buffer with At, change a few fields and pass it with a listener to Place; distance
 * and cone gains are also checked directly through their own functions. The last argument of Place
 * chooses between silence and a held gain beyond the maximum distance. The final test uses inputs
 * near the float limit and asks only for results in range.
 */
#include "platform/sound/Spatializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Platform::Buffer3DParams;
using Platform::ListenerParams;
using Platform::Spatializer;

Buffer3DParams At(float x, float y, float z) {
  Buffer3DParams p;
  p.position = {x, y, z};
  p.maxDistance = 100.0f;
  return p;
}

TEST(Spatializer, DistanceRolloff) {
  struct Case {
    float distance, rolloff, expected;
  };
  // The expected values follow min / (min + rolloff * (d - min)), with d held between 1 and 100.
  // So 4 at rolloff 2 gives 1 / (1 + 2 * 3) = 1/7, 0.5 counts as 1, and 500 counts as 100.
  const Case cases[] = {{0.5f, 1.0f, 1.0f}, {2.0f, 1.0f, 0.5f},        {4.0f, 1.0f, 0.25f},
                        {4.0f, 0.0f, 1.0f}, {4.0f, 2.0f, 1.0f / 7.0f}, {500.0f, 1.0f, 0.01f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Spatializer::DistanceGain(c.distance, 1.0f, 100.0f, c.rolloff), c.expected, 1e-5f)
        << c.distance << " " << c.rolloff;
  }
}

TEST(Spatializer, PanFollowsTheListenersOrientation) {
  ListenerParams listener;
  auto left = Spatializer::Place(At(-1.0f, 0.0f, 0.0f), listener, true);
  EXPECT_FLOAT_EQ(left.left, 1.0f);
  EXPECT_NEAR(left.right, 0.0f, 1e-6f);
  auto ahead = Spatializer::Place(At(0.0f, 0.0f, 1.0f), listener, true);
  EXPECT_FLOAT_EQ(ahead.left, 1.0f);
  EXPECT_FLOAT_EQ(ahead.right, 1.0f);
  // Turned to face +x, the same sound at -x is behind: centred again.
  listener.front = {1.0f, 0.0f, 0.0f};
  auto behind = Spatializer::Place(At(-1.0f, 0.0f, 0.0f), listener, true);
  EXPECT_NEAR(behind.left, behind.right, 1e-5f);
  // Head-relative positions ignore where the listener stands and looks.
  listener.position = {50.0f, 0.0f, 0.0f};
  auto relative = At(1.0f, 0.0f, 0.0f);
  // Read as a world position, this sound would lie 49 units behind the listener and be centred;
  // read as an offset from the head, it is fully to the right.
  relative.mode = Platform::kMode3DHeadRelative;
  auto placed = Spatializer::Place(relative, listener, true);
  EXPECT_FLOAT_EQ(placed.right, 1.0f);
  EXPECT_NEAR(placed.left, 0.0f, 1e-6f);
}

TEST(Spatializer, DisabledModeAndMaximumDistance) {
  ListenerParams listener;
  auto disabled = At(-50.0f, 0.0f, 0.0f);
  disabled.mode = Platform::kMode3DDisabled;
  auto gains = Spatializer::Place(disabled, listener, true);
  EXPECT_EQ(gains.left, 1.0f);
  EXPECT_EQ(gains.right, 1.0f);
  auto far = At(0.0f, 0.0f, 150.0f);
  EXPECT_EQ(Spatializer::Place(far, listener, true).left, 0.0f);
  // Without muting, 150 is held at the maximum of 100, which leaves a gain of 1/100.
  EXPECT_NEAR(Spatializer::Place(far, listener, false).left, 0.01f, 1e-5f);
}

TEST(Spatializer, DopplerRaisesApproachingAndLowersReceding) {
  ListenerParams listener;
  auto approaching = At(0.0f, 0.0f, 10.0f);
  // The expected ratios take this speed as a tenth of the speed of sound: 1 / (1 - 0.1) when
  // approaching, 1 / (1 + 0.1) when receding.
  approaching.velocity = {0.0f, 0.0f, -34.33f};
  EXPECT_NEAR(Spatializer::Place(approaching, listener, true).pitch, 1.0f / 0.9f, 1e-3f);
  auto receding = approaching;
  receding.velocity = {0.0f, 0.0f, 34.33f};
  EXPECT_NEAR(Spatializer::Place(receding, listener, true).pitch, 1.0f / 1.1f, 1e-3f);
  listener.dopplerFactor = 0.0f;
  EXPECT_EQ(Spatializer::Place(approaching, listener, true).pitch, 1.0f);
}

TEST(Spatializer, ConeBetweenInsideAndOutsideAngles) {
  EXPECT_EQ(Spatializer::ConeGain(10.0f, 60, 120, -2000), 1.0f);
  // The cone angles are full widths, so the edges lie 30 and 60 degrees off the axis and 45 is the
  // middle. The volume is in hundredths of a decibel: -2000 is -20 dB, a gain of 0.1.
  EXPECT_NEAR(Spatializer::ConeGain(45.0f, 60, 120, -2000), 0.3162f, 1e-3f);  // half way: -10 dB
  EXPECT_NEAR(Spatializer::ConeGain(90.0f, 60, 120, -2000), 0.1f, 1e-4f);
}

// Positions and speeds every setter accepts (finite) whose differences or
// products overflow: the gains and the pitch stay numbers, never NaN.
TEST(Spatializer, OverflowingDistancesAndSpeedsGiveNumbers) {
  // Finite by itself, but the difference between kHuge and -kHuge exceeds the float range and
  // becomes infinite.
  constexpr float kHuge = 3.0e38f;
  struct Case {
    const char* what;
    Buffer3DParams buffer;
    ListenerParams listener;
  };
  std::vector<Case> cases;
  {
    Case c{"opposite ends", At(kHuge, kHuge, 0.0f), {}};
    c.listener.position = {-kHuge, -kHuge, 0.0f};
    cases.push_back(c);
  }
  {
    Case c{"speeds", At(1.0f, 2.0f, 3.0f), {}};
    c.buffer.velocity = {kHuge, kHuge, kHuge};
    c.listener.velocity = {-kHuge, -kHuge, -kHuge};
    c.listener.dopplerFactor = 10.0f;
    cases.push_back(c);
  }
  {
    Case c{"cone far away", At(kHuge, -kHuge, kHuge), {}};
    c.buffer.insideConeAngle = 30;
    c.buffer.outsideConeAngle = 90;
    c.buffer.coneOutsideVolume = -2000;
    c.buffer.maxDistance = 1.0e9f;
    c.listener.position = {-kHuge, kHuge, -kHuge};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    for (bool mute : {false, true}) {
      const auto gains = Spatializer::Place(c.buffer, c.listener, mute);
      EXPECT_TRUE(std::isfinite(gains.left) && std::isfinite(gains.right)) << c.what << " " << mute;
      EXPECT_GE(gains.left, 0.0f) << c.what;
      EXPECT_GE(gains.right, 0.0f) << c.what;
      // Both comparisons are false for NaN, so this range check also catches it.
      EXPECT_TRUE(gains.pitch >= Spatializer::kMinPitch && gains.pitch <= Spatializer::kMaxPitch)
          << c.what << " " << gains.pitch;
    }
  }
}

}  // namespace
