#pragma once
// The arguments a device was created with.

#include <cstdint>

namespace Platform {

// Behaviour flags.
inline constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020;
inline constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040;

struct D3DDeviceCreationParameters {
  unsigned adapterOrdinal = 0;
  int deviceType = 0;
  std::intptr_t focusWindow = 0;
  std::uint32_t behaviorFlags = 0;
};

}  // namespace Platform
