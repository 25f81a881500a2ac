#pragma once
// A 128-bit identifier of a property set (the layout the published interfaces use).

#include <array>
#include <cstdint>

namespace Platform {

struct SoundGuid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  bool operator==(const SoundGuid&) const = default;
};

}  // namespace Platform
