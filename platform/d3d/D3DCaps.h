/*
 * Holds a plain record of what a graphics device can do, together with the Direct3D constants used
 * to read it.
 */
#pragma once
// The device capabilities that the engine consults.

#include <cstdint>

namespace Platform {

// Device types.
inline constexpr int D3DDEVTYPE_HAL = 1;
inline constexpr int D3DDEVTYPE_REF = 2;
inline constexpr int D3DDEVTYPE_SW = 3;

// Caps2 bits.
inline constexpr std::uint32_t D3DCAPS2_NO2DDURING3DSCENE = 0x00000002;
inline constexpr std::uint32_t D3DCAPS2_FULLSCREENGAMMA = 0x00020000;
inline constexpr std::uint32_t D3DCAPS2_CANCALIBRATEGAMMA = 0x00100000;

// TextureCaps bits.
inline constexpr std::uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x00000001;
inline constexpr std::uint32_t D3DPTEXTURECAPS_POW2 = 0x00000002;
inline constexpr std::uint32_t D3DPTEXTURECAPS_ALPHA = 0x00000004;
inline constexpr std::uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x00000020;
inline constexpr std::uint32_t D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x00000100;

// CursorCaps bits.
inline constexpr std::uint32_t D3DCURSORCAPS_COLOR = 0x00000001;
inline constexpr std::uint32_t D3DCURSORCAPS_LOWRES = 0x00000002;

// The caps2, cursorCaps and textureCaps fields are bit masks, to be tested with & against the
// constants of their group. A default record has no capability bit set, a largest texture size of
// 0 by 0, and a device type of 0, which equals none of the types above.
struct D3DCaps {
  int deviceType = 0;
  unsigned adapterOrdinal = 0;
  std::uint32_t caps2 = 0;
  std::uint32_t cursorCaps = 0;
  std::uint32_t textureCaps = 0;
  std::uint32_t maxTextureWidth = 0;
  std::uint32_t maxTextureHeight = 0;
};

}  // namespace Platform
