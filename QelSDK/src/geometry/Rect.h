#pragma once
// A whole-pixel rectangle: left and top inclusive, right and bottom exclusive.
// Extents and moves clamp to the int range (SaturatingMath.h).

#include <algorithm>
#include <cstdint>

#include "QelSDK/src/geometry/Point.h"

namespace Qel {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  constexpr Rect(const Point& topLeft, const Point& bottomRight)
      : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Point BottomRight() const { return {right, bottom}; }

  constexpr void Set(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  constexpr void Clear() { Set(0, 0, 0, 0); }
  // Right and bottom fall back onto left and top.
  constexpr void Collapse() {
    right = left;
    bottom = top;
  }

  constexpr int32_t Width() const { return SatSub(right, left); }
  constexpr int32_t Height() const { return SatSub(bottom, top); }
  constexpr void SetWidth(int32_t w) { right = SatAdd(left, w); }
  constexpr void SetHeight(int32_t h) { bottom = SatAdd(top, h); }

  // Empty only when both corners coincide; a rect of zero width alone is not.
  constexpr bool IsEmpty() const { return left == right && top == bottom; }
  // Half-open containment.
  constexpr bool Contains(const Point& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  // Moves both corners; the result is a copy of the moved rect.
  constexpr Rect operator+=(const Point& offset) {
    left = SatAdd(left, offset.x);
    right = SatAdd(right, offset.x);
    top = SatAdd(top, offset.y);
    bottom = SatAdd(bottom, offset.y);
    return *this;
  }
  constexpr Rect operator-=(const Point& offset) {
    left = SatSub(left, offset.x);
    right = SatSub(right, offset.x);
    top = SatSub(top, offset.y);
    bottom = SatSub(bottom, offset.y);
    return *this;
  }
  friend constexpr Rect operator+(Rect r, const Point& offset) { return r += offset; }
  friend constexpr Rect operator-(Rect r, const Point& offset) { return r -= offset; }

  // this |= other. An empty rect takes the other whole; otherwise the other
  // stretches this one even when it is itself empty.
  constexpr void Union(const Rect& other) {
    if (IsEmpty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }

  // The overlap of a and b; anything without positive width and height
  // collapses onto its top-left corner and so is empty.
  static constexpr void Intersect(const Rect& a, const Rect& b, Rect& out) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (!(out.left < out.right && out.top < out.bottom)) out.Collapse();
  }
  friend constexpr Rect operator&(const Rect& a, const Rect& b) {
    Rect out;
    Intersect(a, b, out);
    return out;
  }
};

}  // namespace Qel
