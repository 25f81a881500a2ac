#pragma once
// A whole-pixel 3-D point; z is the depth used for sorting and for hit tests.
// Sums and differences clamp to the int range (SaturatingMath.h): positions
// come from data files, and no value there may make them wrap.

#include <cstdint>

#include "base/SaturatingMath.h"

namespace Qel {

struct Point3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  constexpr Point3() = default;
  constexpr Point3(int32_t px, int32_t py, int32_t pz) : x(px), y(py), z(pz) {}

  constexpr void Set(int32_t px, int32_t py, int32_t pz) {
    x = px;
    y = py;
    z = pz;
  }
  constexpr Point3& operator+=(const Point3& other) {
    x = SatAdd(x, other.x);
    y = SatAdd(y, other.y);
    z = SatAdd(z, other.z);
    return *this;
  }
  constexpr Point3& operator-=(const Point3& other) {
    x = SatSub(x, other.x);
    y = SatSub(y, other.y);
    z = SatSub(z, other.z);
    return *this;
  }
  friend constexpr Point3 operator+(Point3 a, const Point3& b) { return a += b; }
  friend constexpr Point3 operator-(Point3 a, const Point3& b) { return a -= b; }
  friend constexpr bool operator==(const Point3&, const Point3&) = default;
};

}  // namespace Qel
