#pragma once
#include <cstdint>

namespace Platform {

// A rectangle of a device context; right and bottom are exclusive.
struct GdiRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  friend bool operator==(const GdiRect&, const GdiRect&) = default;
};

}  // namespace Platform
