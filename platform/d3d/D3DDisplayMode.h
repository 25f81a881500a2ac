#pragma once
// A display mode of the adapter.

#include "platform/d3d/D3DFormat.h"

namespace Platform {

struct D3DDisplayMode {
  unsigned width = 0;
  unsigned height = 0;
  unsigned refreshRate = 0;
  D3DFormat format = D3DFMT_UNKNOWN;
};

}  // namespace Platform
