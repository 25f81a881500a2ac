#pragma once
// The 256-entry gamma ramp of one colour channel, as the displays set it.

#include <array>
#include <cstdint>

namespace Qel {

using GammaRamp = std::array<uint16_t, 256>;

// Entry i = i x 257 x factor, rounded half away from zero and held inside
// 0..65535 (factors above 1.0 saturate; negative factors give 0).
GammaRamp MakeGammaRamp(float factor);

}  // namespace Qel
