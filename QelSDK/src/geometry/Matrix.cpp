/*
 * Builds dense matrices and multiplies them. The constructor zero-fills every element, so the
 * builders write only what differs from zero.
 */
#include "QelSDK/src/geometry/Matrix.h"

#include <algorithm>
#include <cmath>

namespace Qel {

Matrix::Matrix(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      values_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), 0.0f) {}

Matrix Matrix::Identity(int n) {
  Matrix result(n, n);
  for (int i = 0; i < result.rows_; ++i) result(i, i) = 1.0f;
  return result;
}

Matrix Matrix::RotationZ(float angle) {
  Matrix result = Identity(4);
  result(0, 0) = std::cos(angle);
  // The signs suit a point standing as a column on the right: a quarter turn takes (1, 0) to (0,
  // 1).
  result(0, 1) = -std::sin(angle);
  result(1, 0) = std::sin(angle);
  result(1, 1) = std::cos(angle);
  return result;
}

Matrix Matrix::Multiply(const Matrix& a, const Matrix& b) {
  // A 4x4 times a 4x1 passes, but a 4x1 times a 4x4 stops here, since 1 is not 4.
  if (a.columns_ != b.rows_) return Matrix();
  Matrix result(a.rows_, b.columns_);
  for (int i = 0; i < a.rows_; ++i) {
    for (int j = 0; j < b.columns_; ++j) {
      long double sum = 0.0L;
      for (int k = 0; k < a.columns_; ++k) sum += static_cast<long double>(a(i, k)) * b(k, j);
      result(i, j) = static_cast<float>(sum);
    }
  }
  return result;
}

}  // namespace Qel
