#pragma once
// A rectangle of pixels: left and top inside, right and bottom outside.

#include <cstdint>

namespace Platform {

struct D3DRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  friend constexpr bool operator==(const D3DRect&, const D3DRect&) = default;
};

// A point of pixels.
struct D3DPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A 2-D vector of the sprite drawer (scale, translation, rotation centre).
struct D3DXVector2 {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace Platform
