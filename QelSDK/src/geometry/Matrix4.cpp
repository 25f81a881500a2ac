/*
 * Maps whole-pixel points through the matrix in either direction. Both transforms widen the point,
 * form the four sums, and leave the division by w and the return to int to Project, which
 * overwrites the caller's coordinates.
 */
#include "QelSDK/src/geometry/Matrix4.h"

#include <cmath>
#include <limits>

namespace Qel {
namespace {

// Truncation toward zero, held inside the int range (NaN gives 0).
int TruncateToInt(long double value) {
  if (std::isnan(value)) return 0;
  // Converting a value outside the int range is undefined in C++, so the limits are tested before
  // the cast.
  if (value >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<long double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

void Project(float px, float py, float pz, long double w, int& x, int& y, int& z) {
  if (w != 0.0L) {
    // With px = -7 and w = 2 the quotient -3.5 becomes -3, not -4.
    x = TruncateToInt(px / w);
    y = TruncateToInt(py / w);
    z = TruncateToInt(pz / w);
  } else {
    x = TruncateToInt(px);
    y = TruncateToInt(py);
    z = TruncateToInt(pz);
  }
}

}  // namespace

void Matrix4::TransformPoint(int& x, int& y, int& z) const {
  // A float holds whole numbers exactly only up to 2^24, so the coordinates are widened before
  // they are multiplied.
  const long double lx = x, ly = y, lz = z;
  // Each coordinate is summed in extended precision and rounded to float once.
  const auto px = static_cast<float>(lx * m[0] + ly * m[4] + lz * m[8] + m[12]);
  const auto py = static_cast<float>(lx * m[1] + ly * m[5] + lz * m[9] + m[13]);
  const auto pz = static_cast<float>(lx * m[2] + ly * m[6] + lz * m[10] + m[14]);
  const long double w = lx * m[3] + ly * m[7] + lz * m[11] + m[15];
  Project(px, py, pz, w, x, y, z);
}

void Matrix4::TransformPointTransposed(int& x, int& y, int& z) const {
  const long double lx = x, ly = y, lz = z;
  // Here the offsets come from m[3], m[7] and m[11] instead of m[12] to m[14].
  const auto px = static_cast<float>(m[0] * lx + m[1] * ly + m[2] * lz + m[3]);
  const auto py = static_cast<float>(m[4] * lx + m[5] * ly + m[6] * lz + m[7]);
  const auto pz = static_cast<float>(m[8] * lx + m[9] * ly + m[10] * lz + m[11]);
  const long double w = m[12] * lx + m[13] * ly + m[14] * lz + m[15];
  Project(px, py, pz, w, x, y, z);
}

}  // namespace Qel
