/*
 * Decides whether a collision box meets another shape. Calls through the base class arrive at
 * Intersects, which hands this box to the other shape; box pairs end in BoxesIntersect, which uses
 * a plain overlap when neither box is rotated and a separating-axis test otherwise. The segment
 * and sphere tests work on the stored box without its angle, in 64-bit integers.
 */
#include "QelSDK/src/geometry/CollisionBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "QelSDK/src/geometry/Matrix.h"

namespace Qel {
namespace {

using Vec3 = std::array<double, 3>;

Vec3 HalfExtents(const Box3& box) {
  return {static_cast<float>(box.Width()) / 2.0f, static_cast<float>(box.Height()) / 2.0f,
          static_cast<float>(box.Depth()) / 2.0f};
}

// Kept in floating point so that odd sizes keep their half pixel: sides 0 and 5 give a centre of
// 2.5.
Vec3 Centre(const Box3& box) {
  const Vec3 h = HalfExtents(box);
  return {box.x1 + h[0], box.y1 + h[1], box.z1 + h[2]};
}

// The 15-axis test of two oriented boxes in the frame of a: b's axes are the
// columns of the top-left 3x3 of r, t is b's centre seen from a's. Equality of
// the projections counts as touching, so as intersecting.
bool SeparatingAxisTest(const Vec3& a, const Vec3& b, const Matrix& r, const Vec3& t) {
  double rm[3][3];
  double ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rm[i][j] = r(i, j);
      ar[i][j] = std::fabs(rm[i][j]);
    }
  }
  // a's axes.
  for (int i = 0; i < 3; ++i) {
    // Half the length of b's shadow on this axis. The boxes are apart here when the centres are
    // further from each other than both half shadows together; one such axis settles the whole
    // test.
    const double rb = b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  // b's axes.
  for (int j = 0; j < 3; ++j) {
    const double ra = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
    const double projection = t[0] * rm[0][j] + t[1] * rm[1][j] + t[2] * rm[2][j];
    if (std::fabs(projection) > ra + b[j]) return false;
  }
  // The nine cross products a_i x b_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The index pairs are the two axes other than i and j, which is all that remains of the
      // projections on a cross product. For parallel edges that product has no length, both sides
      // come to 0, and the strict comparison lets the axis pass.
      const double ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const double rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      const double projection = t[i2] * rm[i1][j] - t[i1] * rm[i2][j];
      if (std::fabs(projection) > ra + rb) return false;
    }
  }
  return true;
}

// The sign tells on which side of vector a the vector b lies; 0 means both are on one line.
int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// Only a range check, so it proves contact just for a point already known to lie on the line
// through a and b.
bool OnSegment(int64_t px, int64_t py, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py && py <= std::max(ay, by);
}

// Whether the 2-D segments p1-p2 and q1-q2 meet; touching counts.
bool SegmentsCross(int64_t p1x, int64_t p1y, int64_t p2x, int64_t p2y, int64_t q1x, int64_t q1y, int64_t q2x,
                   int64_t q2y) {
  const int d1 = Sign(Cross(q2x - q1x, q2y - q1y, p1x - q1x, p1y - q1y));
  const int d2 = Sign(Cross(q2x - q1x, q2y - q1y, p2x - q1x, p2y - q1y));
  const int d3 = Sign(Cross(p2x - p1x, p2y - p1y, q1x - p1x, q1y - p1y));
  const int d4 = Sign(Cross(p2x - p1x, p2y - p1y, q2x - p1x, q2y - p1y));
  // A proper crossing: the ends of each segment lie strictly on opposite sides of the other. The
  // zero cases below handle an end that lies on the other's line, which also covers segments along
  // one line.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 == 0 && OnSegment(p1x, p1y, q1x, q1y, q2x, q2y)) return true;
  if (d2 == 0 && OnSegment(p2x, p2y, q1x, q1y, q2x, q2y)) return true;
  if (d3 == 0 && OnSegment(q1x, q1y, p1x, p1y, p2x, p2y)) return true;
  if (d4 == 0 && OnSegment(q2x, q2y, p1x, p1y, p2x, p2y)) return true;
  return false;
}

}  // namespace

std::unique_ptr<CollisionBoundsDescriptor> CollisionBox::Clone() const { return std::make_unique<CollisionBox>(*this); }

bool CollisionBox::Equals(const CollisionBoundsDescriptor& other) const {
  return &other == this || other.EqualsBox(*this);
}

// Roles change here: the other shape becomes the one tested and this box the argument.
bool CollisionBox::Intersects(const CollisionBoundsDescriptor& other) const {
  return other.IntersectsCollisionBox(*this);
}

bool CollisionBox::IntersectsBox3(const Box3& box) const { return BoxesIntersect(box, 0.0f, box_, angle_); }

bool CollisionBox::IntersectsCollisionBox(const CollisionBox& other) const {
  return BoxesIntersect(box_, angle_, other.box_, other.angle_);
}

bool CollisionBox::BoxesIntersect(const Box3& first, float firstAngle, const Box3& second, float secondAngle) {
  const Box3* a = &first;
  const Box3* b = &second;
  float angleA = firstAngle;
  float angleB = secondAngle;
  // Puts the unrotated box first, so its frame is the world's and the offset between centres needs
  // no turning. Swapping is harmless because the test is symmetric.
  if (angleA != 0.0f && angleB == 0.0f) {
    std::swap(a, b);
    std::swap(angleA, angleB);
  }
  // Boxes that are apart collapse to a point, which is empty. Sides 0 to 10 and 10 to 20 on x
  // leave a flat box that still counts, while contact at a single corner leaves a point and
  // doesn't.
  if (angleA == 0.0f && angleB == 0.0f) return !(*a & *b).IsEmpty();

  const Vec3 hA = HalfExtents(*a);
  const Vec3 hB = HalfExtents(*b);
  const Vec3 cA = Centre(*a);
  const Vec3 cB = Centre(*b);
  Vec3 t{cB[0] - cA[0], cB[1] - cA[1], cB[2] - cA[2]};
  if (angleA == 0.0f) return SeparatingAxisTest(hA, hB, Matrix::RotationZ(angleB), t);

  // Both boxes are rotated, so the centre offset is turned by -angleA into a's frame. There b
  // keeps only the difference: angles 0.5 and 0.75 leave 0.25.
  Matrix offset(4, 1);
  offset(0, 0) = static_cast<float>(t[0]);
  offset(1, 0) = static_cast<float>(t[1]);
  offset(2, 0) = static_cast<float>(t[2]);
  offset(3, 0) = 1.0f;
  const Matrix turned = Matrix::Multiply(Matrix::RotationZ(-angleA), offset);
  t = {turned(0, 0), turned(1, 0), turned(2, 0)};
  return SeparatingAxisTest(hA, hB, Matrix::RotationZ(angleB - angleA), t);
}

bool CollisionBox::IntersectsSphere(const CollisionSphere& sphere) const {
  const Point3& c = sphere.centre;
  // A centre inside counts at once, even with radius 0, which the strict comparison at the end
  // would reject.
  if (box_.Contains(c)) return true;
  // Signed distance past the nearer side, 0 between the sides: for 0 and 10, -3 gives -3 and 14
  // gives 4.
  auto offset = [](int64_t v, int64_t low, int64_t high) -> int64_t {
    if (v < low) return v - low;
    if (v > high) return v - high;
    return 0;
  };
  const int64_t dx = offset(c.x, box_.x1, box_.x2);
  const int64_t dy = offset(c.y, box_.y1, box_.y2);
  const int64_t dz = offset(c.z, box_.z1, box_.z2);
  // An offset beyond the radius already decides; below it every square fits
  // in 62 bits, and the running difference never leaves the 64-bit range.
  const int64_t r = sphere.radius < 0 ? -int64_t{sphere.radius} : int64_t{sphere.radius};
  int64_t left = r * r;
  for (const int64_t d : {dx, dy, dz}) {
    if (d > r || d < -r) return false;
    left -= d * d;
  }
  // Touching doesn't count here: radius 5 with offsets 3, 4 and 0 leaves 25 - 9 - 16 = 0, so no
  // hit.
  return left > 0;
}

bool CollisionBox::IntersectsSegment(const CollisionSegment& segment) const {
  const Point3& s = segment.start;
  const Point3& v = segment.vector;
  if (box_.Contains(s) || box_.Contains(s + v) || box_.Contains(Point3(s.x + v.x, s.y + v.y, s.z)) ||
      box_.Contains(Point3(s.x, s.y, s.z + v.z))) {
    return true;
  }
  const int64_t x1 = box_.x1, y1 = box_.y1, x2 = box_.x2, y2 = box_.y2;
  const int64_t sx = s.x, sy = s.y, ex = int64_t{s.x} + v.x, ey = int64_t{s.y} + v.y;
  // The segment's x/y course against the four sides of the box's x/y face, where touching a side
  // counts.
  const bool crosses = SegmentsCross(sx, sy, ex, ey, x1, y1, x2, y1) || SegmentsCross(sx, sy, ex, ey, x2, y1, x2, y2) ||
                       SegmentsCross(sx, sy, ex, ey, x2, y2, x1, y2) || SegmentsCross(sx, sy, ex, ey, x1, y2, x1, y1);
  if (!crosses) return false;
  const int64_t endZ = int64_t{s.z} + v.z;
  // The z ranges must share a positive length: a segment from 0 to 10 against a box from 10 to 20
  // gives 10 for both, so no hit.
  const int64_t low = std::max<int64_t>(std::min<int64_t>(s.z, endZ), box_.z1);
  const int64_t high = std::min<int64_t>(std::max<int64_t>(s.z, endZ), box_.z2);
  return low < high;
}

}  // namespace Qel
