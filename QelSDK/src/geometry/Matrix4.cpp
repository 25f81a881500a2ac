#include "QelSDK/src/geometry/Matrix4.h"

#include <cmath>
#include <limits>

namespace Qel {
namespace {

// Truncation toward zero, held inside the int range (NaN gives 0).
int TruncateToInt(long double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<long double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

void Project(float px, float py, float pz, long double w, int& x, int& y, int& z) {
  if (w != 0.0L) {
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
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  const float px = fx * m[0] + fy * m[4] + fz * m[8] + m[12];
  const float py = fx * m[1] + fy * m[5] + fz * m[9] + m[13];
  const float pz = fx * m[2] + fy * m[6] + fz * m[10] + m[14];
  const long double w = static_cast<long double>(x) * m[3] + static_cast<long double>(y) * m[7] +
                        static_cast<long double>(z) * m[11] + m[15];
  Project(px, py, pz, w, x, y, z);
}

void Matrix4::TransformPointTransposed(int& x, int& y, int& z) const {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  const float px = m[0] * fx + m[1] * fy + m[2] * fz + m[3];
  const float py = m[4] * fx + m[5] * fy + m[6] * fz + m[7];
  const float pz = m[8] * fx + m[9] * fy + m[10] * fz + m[11];
  const long double w = m[12] * static_cast<long double>(x) + m[13] * static_cast<long double>(y) +
                        m[14] * static_cast<long double>(z) + m[15];
  Project(px, py, pz, w, x, y, z);
}

}  // namespace Qel
