/*
 * Checks the hit rules for rotated boxes, spheres and segments, and the value semantics of the
 * bounds object that holds a box. A table of box pairs drives one parameterised test; the others
 * use hand-picked coordinates. Two boxes that touch count as meeting, while a sphere has to reach
 * past the surface.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <numbers>
#include <string>

#include "QelSDK/src/geometry/CollisionBounds.h"
#include "QelSDK/src/geometry/CollisionBox.h"

namespace {

using namespace Qel;

struct BoxCase {
  const char* what;
  Box3 a;
  float angleA;
  Box3 b;
  float angleB;
  // Expected for both argument orders, since the result has to be symmetric.
  bool meet;
};

class CollisionBoxCases : public ::testing::TestWithParam<BoxCase> {};

constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;

TEST_P(CollisionBoxCases, BoxTest) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(CollisionBox::BoxesIntersect(c.a, c.angleA, c.b, c.angleB), c.meet) << c.what;
  EXPECT_EQ(CollisionBox::BoxesIntersect(c.b, c.angleB, c.a, c.angleA), c.meet) << c.what << " (swapped)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionBoxCases,
    ::testing::Values(
        BoxCase{"touching along x = 10", {0, 0, 0, 10, 10, 0}, 0, {10, 0, 0, 20, 10, 0}, 0, true},
        BoxCase{"one pixel apart", {0, 0, 0, 10, 10, 0}, 0, {11, 0, 0, 20, 10, 0}, 0, false},
        BoxCase{"flat boxes at different depths", {0, 0, 0, 10, 10, 0}, 0, {0, 0, 1, 10, 10, 1}, 0, false},
        BoxCase{"overlapping", {0, 0, 0, 10, 10, 10}, 0, {5, 5, 5, 15, 15, 15}, 0, true},
        // A square turned 45 degrees reaches 7.07 from its centre along x.
        BoxCase{"rotated corner reaches", {0, 0, 0, 10, 10, 10}, kQuarter, {11, 0, 0, 20, 10, 10}, 0, true},
        BoxCase{"rotated corner falls short", {0, 0, 0, 10, 10, 10}, kQuarter, {13, 0, 0, 20, 10, 10}, 0, false},
        BoxCase{"both rotated, far apart", {0, 0, 0, 10, 10, 10}, kQuarter, {30, 0, 0, 40, 10, 10}, kQuarter, false},
        BoxCase{"both rotated, overlapping", {0, 0, 0, 10, 10, 10}, kQuarter, {8, 0, 0, 18, 10, 10}, 0.3f, true},
        // Rotated squares whose rotated edges face each other: the cross-product axes separate them.
        BoxCase{"diamonds apart on the diagonal",
                {0, 0, 0, 10, 10, 10},
                kQuarter,
                {12, 12, 0, 22, 22, 10},
                kQuarter,
                false}),
    [](const ::testing::TestParamInfo<BoxCase>& param) {
      std::string name;
      // gtest accepts only letters, digits and underscores in a parameter name. The cast is needed
      // because std::isalnum is undefined for a negative char.
      for (const char* c = param.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(CollisionBox, SphereNeedsMoreThanTouching) {
  const CollisionBox box(Box3(0, 0, 0, 10, 10, 10), 0);
  // The face is at x = 10, so this centre is 3 away: radius 3 merely touches, radius 4 hits. A
  // centre inside the box hits even with radius 0.
  EXPECT_FALSE(box.IntersectsSphere({Point3(13, 5, 5), 3}));
  EXPECT_TRUE(box.IntersectsSphere({Point3(13, 5, 5), 4}));
  EXPECT_TRUE(box.IntersectsSphere({Point3(5, 5, 5), 0}));
}

TEST(CollisionBox, SegmentThroughOrBesideTheBox) {
  const CollisionBox box(Box3(0, 0, 0, 10, 10, 10), 0);
  EXPECT_TRUE(box.IntersectsSegment({Point3(5, 5, 5), Point3(100, 0, 0)}));    // starts inside
  EXPECT_TRUE(box.IntersectsSegment({Point3(-5, 5, 2), Point3(30, 0, 3)}));    // crosses through
  // Each of the two misses changes one coordinate of the crossing segment's start, y from 5 to 20
  // or z from 2 to 20.
  EXPECT_FALSE(box.IntersectsSegment({Point3(-5, 20, 2), Point3(30, 0, 3)}));  // passes above
  EXPECT_FALSE(box.IntersectsSegment({Point3(-5, 5, 20), Point3(30, 0, 3)}));  // crosses at another depth
}

TEST(CollisionBox, EqualityComparesBoxesNotAngles) {
  const CollisionBox a(Box3(0, 0, 0, 5, 5, 5), 0.5f);
  const CollisionBox b(Box3(0, 0, 0, 5, 5, 5), 0.0f);
  const CollisionBox c(Box3(0, 0, 0, 6, 5, 5), 0.5f);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a.Equals(c));
  EXPECT_EQ(a.GetKind(), 1);
}

TEST(CollisionBounds, EmptyBoundsNeverMeet) {
  CollisionBounds empty;
  CollisionBounds other;
  EXPECT_FALSE(empty.Intersects(other));
  other.SetBox(Box3(0, 0, 0, 10, 10, 0));
  EXPECT_FALSE(empty.Intersects(other));
  EXPECT_FALSE(other.Intersects(empty));
  // The box has no depth, yet it meets itself because touching counts on z as well.
  EXPECT_TRUE(other.Intersects(other));
}

TEST(CollisionBounds, CopiesAreIndependent) {
  CollisionBounds source;
  source.SetBox(Box3(0, 0, 0, 10, 10, 0));
  CollisionBounds copy = source;
  // If the two shared one shape, this would move source too.
  copy.Translate(Point3(100, 0, 0));
  EXPECT_EQ(source.GetDescriptor()->GetBox(), Box3(0, 0, 0, 10, 10, 0));
  EXPECT_EQ(copy.GetDescriptor()->GetBox(), Box3(100, 0, 0, 110, 10, 0));
  copy = copy;  // self-assignment keeps the shape
  ASSERT_NE(copy.GetDescriptor(), nullptr);
  EXPECT_EQ(source.Translated(Point3(1, 2, 3)).GetDescriptor()->GetBox(), Box3(1, 2, 3, 11, 12, 3));
}

}  // namespace
