#pragma once
// The engine's pixel formats against the Direct3D-shaped layer's format codes.

#include <string_view>

#include "QelSDK/src/surface/PixelFormat.h"
#include "platform/d3d/D3DFormat.h"

namespace Qel {

// Indexed8, X1R5G5B5, A1R5G5B5, R5G6B5, A4R4G4B4, R8G8B8, X8R8G8B8 and
// A8R8G8B8 have codes (41, 24, 25, 23, 26, 20, 22, 21); every other format is
// D3DFMT_UNKNOWN (0).
Platform::D3DFormat ToD3DFormat(const PixelFormat& format);
// The format of a code of that table; `None` for any other code.
PixelFormat FromD3DFormat(int code);
// The display diagnostics' name of a code ("R5G6B5", ...), "Unknown" for codes
// it does not name.
std::string_view D3DFormatName(int code);

}  // namespace Qel
