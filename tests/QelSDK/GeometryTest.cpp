/*
 * Checks integer points, boxes and rectangles, and float matrices, against results worked out by
 * hand. Boxes and rectangles treat flat shapes differently, and a union depends on which operand
 * is empty; the tests hold both behaviours in place. Matrix4 transforms integer coordinates in
 * place, dividing by w and cutting off the fraction, while Matrix is a dense matrix of any size
 * that owns its values. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/Matrix.h"
#include "QelSDK/src/geometry/Matrix4.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Point3.h"
#include "QelSDK/src/geometry/Rect.h"

namespace {

using Qel::Box3;
using Qel::Matrix;
using Qel::Matrix4;
using Qel::Point;
using Qel::Point3;
using Qel::Rect;

TEST(Geometry, PointArithmetic) {
  Point p(3, 4);
  p += Point(1, -1);
  EXPECT_EQ(Point(4, 3), p);
  EXPECT_EQ(Point(1, 1), p - Point(3, 2));
  Point3 q(1, 2, 3);
  q -= Point3(1, 1, 1);
  EXPECT_EQ(Point3(0, 1, 2), q);
  EXPECT_NE(Point3(0, 1, 2), Point3(0, 1, 3));
}

TEST(Geometry, BoxContainmentIsHalfOpen) {
  const Box3 box(0, 0, 0, 10, 10, 10);
  EXPECT_TRUE(box.Contains(Point3(0, 0, 0)));
  EXPECT_TRUE(box.Contains(Point3(9, 9, 9)));
  EXPECT_FALSE(box.Contains(Point3(10, 5, 5)));
  EXPECT_FALSE(box.Contains(Point3(5, 10, 5)));
  EXPECT_FALSE(box.Contains(Point3(5, 5, 10)));
  EXPECT_TRUE(Box3(4, 4, 4, 4, 4, 4).IsEmpty());
  // A box without depth still counts as non-empty, which flat drawables with equal near and far
  // values depend on.
  EXPECT_FALSE(Box3(0, 0, 0, 5, 5, 0).IsEmpty());
  // Depth is a signed difference, 2 - 5 = -3, and is not clamped to zero.
  EXPECT_EQ(-3, Box3(0, 0, 5, 0, 0, 2).Depth());
}

TEST(Geometry, BoxUnionDependsOnWhichSideIsEmpty) {
  Box3 empty;
  // An empty receiver takes over the argument as it is; its own zeros do not pull the corner to
  // the origin.
  empty.Union(Box3(5, 5, 0, 10, 10, 0));
  EXPECT_EQ(Box3(5, 5, 0, 10, 10, 0), empty);

  Box3 box(5, 5, 0, 10, 10, 0);
  // An empty argument is not skipped: its zeros join in, so the low corner drops from (5, 5) to
  // (0, 0).
  box.Union(Box3());
  EXPECT_EQ(Box3(0, 0, 0, 10, 10, 0), box);
}

TEST(Geometry, TouchingBoxesMeetInAFlatBoxButRectsDoNot) {
  const Box3 a(0, 0, 0, 10, 10, 0);
  const Box3 b(10, 0, 0, 20, 10, 0);
  // The larger low edge and the smaller high edge are kept: in x, max(0, 10) = 10 and min(10, 20)
  // = 10.
  const Box3 meet = a & b;
  EXPECT_EQ(Box3(10, 0, 0, 10, 10, 0), meet);
  EXPECT_FALSE(meet.IsEmpty());

  const Rect r = Rect(0, 0, 10, 10) & Rect(10, 0, 20, 10);
  EXPECT_EQ(Rect(10, 0, 10, 0), r);
  EXPECT_TRUE(r.IsEmpty());
}

TEST(Geometry, DisjointShapesIntersectToEmpty) {
  EXPECT_TRUE((Box3(0, 0, 0, 5, 5, 5) & Box3(6, 6, 6, 9, 9, 9)).IsEmpty());
  EXPECT_TRUE((Rect(0, 0, 5, 5) & Rect(6, 6, 9, 9)).IsEmpty());
  EXPECT_EQ(Rect(2, 3, 5, 5), Rect(0, 0, 5, 5) & Rect(2, 3, 9, 9));
}

TEST(Geometry, RectOperations) {
  Rect r(1, 2, 5, 8);
  EXPECT_EQ(4, r.Width());
  EXPECT_EQ(6, r.Height());
  // Only the right edge moves: 1 + 10 = 11.
  r.SetWidth(10);
  EXPECT_EQ(11, r.right);
  const Rect moved = (r += Point(1, 1));
  EXPECT_EQ(Rect(2, 3, 12, 9), moved);
  EXPECT_EQ(moved, r);
  Rect u;
  u.Union(Rect(3, 3, 4, 4));
  EXPECT_EQ(Rect(3, 3, 4, 4), u);
  u.Union(Rect(0, 0, 0, 0));
  // The same rule as for boxes: an empty argument still stretches a non-empty rectangle to the
  // origin.
  EXPECT_EQ(Rect(0, 0, 4, 4), u);
  EXPECT_EQ(Rect(2, 3, 12, 9), Box3(2, 3, 0, 12, 9, 1).GetRect());
}

TEST(Geometry, Matrix4TransformsAndTruncates) {
  struct Case {
    Matrix4 matrix;
    Point3 in;
    Point3 out;
  };
  Matrix4 half;
  // Element 15 alone sets w to 0.5, and dividing by it doubles the coordinates: 5 / 0.5 = 10.
  half[15] = 0.5f;
  Matrix4 scale;
  scale[0] = 1.45f;
  scale[5] = 1.45f;
  Matrix4 translate;
  translate[12] = 7.0f;
  translate[13] = -3.0f;
  const Case cases[] = {
      {Matrix4(), {5, -6, 7}, {5, -6, 7}},
      {half, {5, -6, 7}, {10, -12, 14}},
      {scale, {2, -2, 0}, {2, -2, 0}},  // 2.9 -> 2, -2.9 -> -2
      {translate, {1, 1, 1}, {8, -2, 1}},
  };
  for (const Case& c : cases) {
    int x = c.in.x, y = c.in.y, z = c.in.z;
    c.matrix.TransformPoint(x, y, z);
    EXPECT_EQ(c.out, Point3(x, y, z));
  }
  // The transposed form reads the translation from the last column.
  Matrix4 column;
  column[3] = 4.0f;
  int x = 1, y = 1, z = 1;
  column.TransformPointTransposed(x, y, z);
  EXPECT_EQ(Point3(5, 1, 1), Point3(x, y, z));
  x = 10, y = 10, z = 10;
  column.TransformPoint(x, y, z);  // w = 4 x + 1
  // w is 4 * 10 + 1 = 41, and 10 / 41 is cut to 0.
  EXPECT_EQ(Point3(0, 0, 0), Point3(x, y, z));
}

// Each coordinate is one sum rounded to float at the end: 2^24 + 1 + 1 is
// 16777218, where rounding after every step would lose both ones.
TEST(Geometry, Matrix4RoundsEachCoordinateOnce) {
  Matrix4 sum;  // x' = x + y + z
  sum[4] = 1.0f;
  sum[8] = 1.0f;
  int x = 16777216, y = 1, z = 1;
  // A float has 24 significant bits, so 2^24 + 1 would round back to 2^24 at each step.
  sum.TransformPoint(x, y, z);
  EXPECT_EQ(Point3(16777218, 1, 1), Point3(x, y, z));

  Matrix4 transposed;  // the same sum read along the first row
  transposed[1] = 1.0f;
  transposed[2] = 1.0f;
  x = 16777216, y = 1, z = 1;
  transposed.TransformPointTransposed(x, y, z);
  EXPECT_EQ(Point3(16777218, 1, 1), Point3(x, y, z));
}

TEST(Geometry, DenseMatrixProducts) {
  const Matrix rotation = Matrix::RotationZ(static_cast<float>(M_PI / 2));
  Matrix point(4, 1);
  point(0, 0) = 1.0f;
  // The 1 in the fourth row makes this the point (1, 0, 0); a quarter turn about z takes it to (0,
  // 1, 0).
  point(3, 0) = 1.0f;
  const Matrix turned = Matrix::Multiply(rotation, point);
  ASSERT_EQ(4, turned.Rows());
  ASSERT_EQ(1, turned.Columns());
  EXPECT_NEAR(0.0f, turned(0, 0), 1e-6);
  EXPECT_NEAR(1.0f, turned(1, 0), 1e-6);
  EXPECT_FLOAT_EQ(1.0f, turned(3, 0));
  const Matrix identity = Matrix::Identity(3);
  EXPECT_FLOAT_EQ(1.0f, identity(2, 2));
  EXPECT_FLOAT_EQ(0.0f, identity(0, 2));
  // The inner sizes 3 and 2 do not match, which gives a matrix without rows.
  EXPECT_EQ(0, Matrix::Multiply(Matrix(2, 3), Matrix(2, 3)).Rows());
  Matrix copy = identity;
  // Writing to the copy must leave the source's values alone.
  copy(0, 0) = 5.0f;
  EXPECT_FLOAT_EQ(1.0f, identity(0, 0));
}

}  // namespace
