#pragma once
// A device gamma ramp: 256 entries of 16 bits for each of red, green and blue.

#include <array>
#include <cstdint>

namespace Platform {

// SetGammaRamp flags.
inline constexpr unsigned D3DSGR_NO_CALIBRATION = 0;
inline constexpr unsigned D3DSGR_CALIBRATE = 1;

struct D3DGammaRamp {
  std::array<std::uint16_t, 256> red{};
  std::array<std::uint16_t, 256> green{};
  std::array<std::uint16_t, 256> blue{};
};

}  // namespace Platform
