/*
 * Describes the back buffer, window and timing with which a Direct3D device presents its frames.
 */
#pragma once
// How a device presents: its back buffer and its window, kept for resets.

#include <cstdint>

#include "platform/d3d/D3DFormat.h"

namespace Platform {

inline constexpr int D3DSWAPEFFECT_DISCARD = 1;
inline constexpr int D3DSWAPEFFECT_FLIP = 2;
inline constexpr int D3DSWAPEFFECT_COPY = 3;

inline constexpr std::uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_ONE = 1;
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// A default record asks for full screen, because windowed is false. Its swapEffect of 0 is none of
// the effects above, while its presentationInterval of 0 equals D3DPRESENT_INTERVAL_DEFAULT.
struct D3DPresentParameters {
  unsigned backBufferWidth = 0;
  unsigned backBufferHeight = 0;
  D3DFormat backBufferFormat = D3DFMT_UNKNOWN;
  unsigned backBufferCount = 0;
  int multiSampleType = 0;
  int swapEffect = 0;
  std::intptr_t deviceWindow = 0;
  bool windowed = false;
  bool enableAutoDepthStencil = false;
  D3DFormat autoDepthStencilFormat = D3DFMT_UNKNOWN;
  std::uint32_t flags = 0;
  unsigned fullScreenRefreshRate = 0;
  std::uint32_t presentationInterval = 0;
};

}  // namespace Platform
