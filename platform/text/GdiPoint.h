#pragma once
#include <cstdint>

namespace Platform {

// A point of a device context, in pixels.
struct GdiPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const GdiPoint&, const GdiPoint&) = default;
};

}  // namespace Platform
