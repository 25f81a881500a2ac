#pragma once
// What the image-file loaders of the Direct3D-shaped layer tell about a file
// before it is loaded: its size, the surface format that holds it without
// loss, and the kind of file.

#include <cstdint>

#include "platform/d3d/D3DFormat.h"

namespace Platform {

enum D3DXImageFileFormat : std::uint32_t {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
};

struct D3DXImageInfo {
  unsigned width = 0;
  unsigned height = 0;
  unsigned depth = 1;
  unsigned mipLevels = 1;
  // A8R8G8B8 for a file with alpha, X8R8G8B8 otherwise.
  D3DFormat format = D3DFMT_UNKNOWN;
  D3DXImageFileFormat imageFileFormat = D3DXIFF_BMP;
};

}  // namespace Platform
