#pragma once
// The result codes of the platform seams that stand in for COM-style interfaces
// (sound and Direct3D): 0 and positive values succeed, negative values fail.

#include <cstdint>

namespace Platform {

using ResultCode = std::int32_t;

constexpr bool Succeeded(ResultCode result) { return result >= 0; }
constexpr bool Failed(ResultCode result) { return result < 0; }

}  // namespace Platform
