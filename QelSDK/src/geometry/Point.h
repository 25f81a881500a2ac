/*
 * Holds a coordinate pair as a plain value. The compound operators do the arithmetic, and the
 * binary ones run them on a by-value copy, leaving both operands unchanged.
 */
#pragma once
// A whole-pixel 2-D point. Sums and differences clamp to the int range
// (SaturatingMath.h).

#include <cstdint>

#include "base/SaturatingMath.h"

namespace Qel {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Point() = default;
  constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}

  constexpr void Set(int32_t px, int32_t py) {
    x = px;
    y = py;
  }
  constexpr Point& operator+=(const Point& other) {
    // Each axis clamps alone: 2147483647 + 1 stays 2147483647, so subtracting the same offset
    // afterwards gives 2147483646.
    x = SatAdd(x, other.x);
    y = SatAdd(y, other.y);
    return *this;
  }
  constexpr Point& operator-=(const Point& other) {
    x = SatSub(x, other.x);
    y = SatSub(y, other.y);
    return *this;
  }
  friend constexpr Point operator+(Point a, const Point& b) { return a += b; }
  friend constexpr Point operator-(Point a, const Point& b) { return a -= b; }
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace Qel
