/*
 * Checks that integer arithmetic, float conversion and the geometry types built on them stop at
 * the int limits and do not wrap, and that unprintable bytes are shown as hex. The tests share
 * only the two limits below and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/CollisionBox.h"
#include "QelSDK/src/geometry/CollisionSphere.h"
#include "QelSDK/src/geometry/Point3.h"
#include "QelSDK/src/geometry/Rect.h"
#include "base/PrintableText.h"
#include "base/SaturatingMath.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingMath, SumsDifferencesAndProductsStopAtTheLimits) {
  struct Case {
    int a;
    int b;
    int sum;
    int difference;
    int product;
  };
  // Results that fit stay exact, such as kMin + kMax = -1. Others stop at the limit on their side:
  // -2 - kMax would be one below kMin, and 0 - kMin one above kMax.
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMax, kMax, kMax, 0, kMax},
      {kMin, kMax, -1, kMin, kMin},
      {-2, kMax, kMax - 2, kMin, kMin},
      {0, kMin, kMin, kMax, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Qel::SatAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Qel::SatSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(Qel::SatMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  EXPECT_EQ(Qel::SatNeg(kMin), kMax);
  EXPECT_EQ(Qel::SatAbs(kMin), kMax);
}

TEST(SaturatingMath, FloatsBecomeIntsCutTowardZeroAndClamped) {
  EXPECT_EQ(Qel::ClampToInt(2.9f), 2);
  EXPECT_EQ(Qel::ClampToInt(-2.9f), -2);
  EXPECT_EQ(Qel::ClampToInt(1e30f), kMax);
  EXPECT_EQ(Qel::ClampToInt(-1e30), kMin);
  // This is exactly one more than kMax, the smallest whole number that has to be clamped.
  EXPECT_EQ(Qel::ClampToInt(2147483648.0), kMax);
  EXPECT_EQ(Qel::ClampToInt(-2147483648.5), kMin);
  EXPECT_EQ(Qel::ClampToInt(std::numeric_limits<float>::infinity()), kMax);
  // NaN has no nearest limit and becomes 0.
  EXPECT_EQ(Qel::ClampToInt(std::nanf("")), 0);
  EXPECT_EQ(Qel::ClampToInt(int64_t{1} << 40), kMax);
  EXPECT_EQ(Qel::ClampToInt(uint32_t{0xFFFFFFFFu}), kMax);
  // Halves round away from zero.
  EXPECT_EQ(Qel::RoundToInt(-2.5f), -3);
  EXPECT_EQ(Qel::RoundToInt(1e20), kMax);
}

// Boxes, points and rects built from absurd data keep their extremes rather
// than wrapping into small values.
TEST(SaturatingMath, GeometryOfExtremeValuesDoesNotWrap) {
  const Qel::Box3 wide(kMin, 0, 0, kMax, 10, 0);
  EXPECT_EQ(wide.Width(), kMax);
  Qel::Box3 moved = wide + Qel::Point3(kMax, 0, 0);
  EXPECT_EQ(moved.x2, kMax);
  // Each corner is clamped on its own: x2 stays at kMax, while x1 is kMin + kMax = -1, so the box
  // loses width.
  EXPECT_EQ(moved.x1, -1);
  moved -= Qel::Point3(kMax, kMax, 0);
  EXPECT_EQ(moved.y1, -kMax);
  EXPECT_EQ(Qel::Point3(kMax, kMin, 0) + Qel::Point3(1, -1, 0), Qel::Point3(kMax, kMin, 0));
  Qel::Rect rect(kMax - 5, 0, kMax, 10);
  rect.SetWidth(100);
  EXPECT_EQ(rect.right, kMax);
  EXPECT_EQ(Qel::Rect(kMin, 0, kMax, 0).Width(), kMax);
}

// A sphere far from a box: the squares of the offsets do not fit in 64 bits.
TEST(SaturatingMath, SphereTestsFarFromTheBoxDoNotOverflow) {
  const Qel::CollisionBox box(Qel::Box3(kMin, kMin, kMin, kMin + 1, kMin + 1, kMin + 1), 0.0f);
  EXPECT_FALSE(box.IntersectsSphere(Qel::CollisionSphere{Qel::Point3(kMax, kMax, kMax), kMax}));
  const Qel::CollisionBox near(Qel::Box3(0, 0, 0, 10, 10, 10), 0.0f);
  // The gap is 13 - 10 = 3. A radius of 3 only touches the box and does not count; 4 does.
  EXPECT_FALSE(near.IntersectsSphere(Qel::CollisionSphere{Qel::Point3(13, 5, 5), 3}));
  EXPECT_TRUE(near.IntersectsSphere(Qel::CollisionSphere{Qel::Point3(13, 5, 5), 4}));
}

TEST(PrintableText, RawBytesShowAsHexAndStayThatWay) {
  const std::string raw = "name \x01\xFF\x7F end\n\ttab \\x41";
  const std::string shown = Qel::PrintableText(raw);
  // Line breaks, tabs and backslashes pass unchanged. Because the backslash is not escaped, a
  // second pass finds nothing to convert.
  EXPECT_EQ(shown, "name \\x01\\xFF\\x7F end\n\ttab \\x41");
  EXPECT_EQ(Qel::PrintableText(shown), shown);
}

}  // namespace
