#pragma once
// An axis-aligned whole-pixel box: min <= p < max on every axis. Extents and
// moves clamp to the int range (SaturatingMath.h), so a box from absurd data
// stays absurd without wrapping.

#include <algorithm>
#include <cstdint>

#include "QelSDK/src/geometry/Point3.h"
#include "QelSDK/src/geometry/Rect.h"

namespace Qel {

struct Box3 {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t z1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t z2 = 0;

  constexpr Box3() = default;
  // Stored as given, never reordered.
  constexpr Box3(int32_t ax1, int32_t ay1, int32_t az1, int32_t ax2, int32_t ay2, int32_t az2)
      : x1(ax1), y1(ay1), z1(az1), x2(ax2), y2(ay2), z2(az2) {}
  constexpr Box3(const Point3& min, const Point3& max) : Box3(min.x, min.y, min.z, max.x, max.y, max.z) {}

  constexpr Point3 Min() const { return {x1, y1, z1}; }
  constexpr Point3 Max() const { return {x2, y2, z2}; }

  constexpr void Set(int32_t ax1, int32_t ay1, int32_t az1, int32_t ax2, int32_t ay2, int32_t az2) {
    *this = Box3(ax1, ay1, az1, ax2, ay2, az2);
  }
  constexpr void Clear() { *this = Box3(); }
  // max becomes min.
  constexpr void Collapse() {
    x2 = x1;
    y2 = y1;
    z2 = z1;
  }

  constexpr int32_t Width() const { return SatSub(x2, x1); }
  constexpr int32_t Height() const { return SatSub(y2, y1); }
  constexpr int32_t Depth() const { return SatSub(z2, z1); }

  // Empty only when min equals max on all three axes; a flat box is not empty.
  constexpr bool IsEmpty() const { return x1 == x2 && y1 == y2 && z1 == z2; }
  constexpr bool Contains(const Point3& p) const {
    return p.x >= x1 && p.x < x2 && p.y >= y1 && p.y < y2 && p.z >= z1 && p.z < z2;
  }

  friend constexpr bool operator==(const Box3&, const Box3&) = default;

  constexpr Box3& operator+=(const Point3& offset) {
    return Shift(offset, [](int32_t a, int32_t b) { return SatAdd(a, b); });
  }
  constexpr Box3& operator-=(const Point3& offset) {
    return Shift(offset, [](int32_t a, int32_t b) { return SatSub(a, b); });
  }
  friend constexpr Box3 operator+(Box3 box, const Point3& offset) { return box += offset; }
  friend constexpr Box3 operator-(Box3 box, const Point3& offset) { return box -= offset; }

  // this |= other. An empty box takes the other whole; otherwise the other takes
  // part even when empty, so an empty box lying elsewhere stretches the union.
  constexpr void Union(const Box3& other) {
    if (IsEmpty()) {
      *this = other;
      return;
    }
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
    z1 = std::min(z1, other.z1);
    x2 = std::max(x2, other.x2);
    y2 = std::max(y2, other.y2);
    z2 = std::max(z2, other.z2);
  }

  // The overlap of a and b. A negative extent on any axis collapses the whole
  // box; a zero extent stays, so boxes touching along a face meet in a flat box.
  static constexpr void Intersect(const Box3& a, const Box3& b, Box3& out) {
    out.x1 = std::max(a.x1, b.x1);
    out.y1 = std::max(a.y1, b.y1);
    out.z1 = std::max(a.z1, b.z1);
    out.x2 = std::min(a.x2, b.x2);
    out.y2 = std::min(a.y2, b.y2);
    out.z2 = std::min(a.z2, b.z2);
    if (out.x2 < out.x1 || out.y2 < out.y1 || out.z2 < out.z1) out.Collapse();
  }
  friend constexpr Box3 operator&(const Box3& a, const Box3& b) {
    Box3 out;
    Intersect(a, b, out);
    return out;
  }

  // The x/y face as a rect.
  constexpr Rect GetRect() const { return Rect(x1, y1, x2, y2); }

 private:
  // Both corners moved by `offset` through `step` (a saturating add or subtract).
  template <typename Step>
  constexpr Box3& Shift(const Point3& offset, Step step) {
    x1 = step(x1, offset.x);
    x2 = step(x2, offset.x);
    y1 = step(y1, offset.y);
    y2 = step(y2, offset.y);
    z1 = step(z1, offset.z);
    z2 = step(z2, offset.z);
    return *this;
  }
};

}  // namespace Qel
