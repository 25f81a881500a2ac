#pragma once
// A dense float matrix of any size, stored row by row; carries the rotations of
// the collision test. A point travels as a 4x1 matrix (x, y, z, 1).

#include <cstddef>
#include <vector>

namespace Qel {

class Matrix {
 public:
  Matrix() = default;
  // rows x columns zeros; negative sizes count as 0.
  Matrix(int rows, int columns);

  static Matrix Identity(int n);
  // The 4x4 identity with a rotation about z by angle radians in its top-left.
  static Matrix RotationZ(float angle);
  // a x b, each element summed in extended precision; an empty matrix when the
  // inner sizes do not agree.
  static Matrix Multiply(const Matrix& a, const Matrix& b);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Element access; indexes must lie inside the matrix.
  float& operator()(int row, int column) { return values_[Index(row, column)]; }
  float operator()(int row, int column) const { return values_[Index(row, column)]; }

 private:
  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }

  int rows_ = 0;
  int columns_ = 0;
  std::vector<float> values_;
};

}  // namespace Qel
