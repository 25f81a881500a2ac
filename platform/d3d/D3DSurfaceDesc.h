#pragma once
// The size and format of a surface or texture level.

#include "platform/d3d/D3DFormat.h"

namespace Platform {

inline constexpr int D3DPOOL_DEFAULT = 0;
inline constexpr int D3DPOOL_MANAGED = 1;
inline constexpr int D3DPOOL_SYSTEMMEM = 2;

struct D3DSurfaceDesc {
  D3DFormat format = D3DFMT_UNKNOWN;
  int pool = D3DPOOL_DEFAULT;
  unsigned width = 0;
  unsigned height = 0;
};

}  // namespace Platform
