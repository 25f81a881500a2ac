#pragma once
#include <cstdint>

namespace Platform {

// The extent of a text: cx the advance, cy the font's cell height.
struct GdiSize {
  int32_t cx = 0;
  int32_t cy = 0;
};

}  // namespace Platform
