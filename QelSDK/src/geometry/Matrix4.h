#pragma once
// A 4x4 float matrix, row-major (m[0..3] is the first row), mapping scene
// coordinates to the screen. A new matrix is the identity.

#include <array>
#include <cstddef>

namespace Qel {

class Matrix4 {
 public:
  Matrix4() = default;
  explicit Matrix4(const std::array<float, 16>& values) : m(values) {}

  // The point as a row vector times the matrix, divided by w unless w is 0,
  // each coordinate truncated toward zero.
  void TransformPoint(int& x, int& y, int& z) const;
  // The same with the transposed matrix (screen to scene).
  void TransformPointTransposed(int& x, int& y, int& z) const;

  float& operator[](int i) { return m[static_cast<std::size_t>(i)]; }
  float operator[](int i) const { return m[static_cast<std::size_t>(i)]; }

  std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Qel
