#pragma once
// A whole-pixel 3-D point; z is the depth used for sorting and for hit tests.

#include <cstdint>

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
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
  }
  constexpr Point3& operator-=(const Point3& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
  }
  friend constexpr Point3 operator+(Point3 a, const Point3& b) { return a += b; }
  friend constexpr Point3 operator-(Point3 a, const Point3& b) { return a -= b; }
  friend constexpr bool operator==(const Point3&, const Point3&) = default;
};

}  // namespace Qel
