/*
 * Translates formats by a linear search through one table of pairs, matched on the left in
 * ToD3DFormat and on the right in FromD3DFormat, so a new pair serves both directions.
 * D3DFormatName keeps a separate list of codes, and a format added to the table needs its own case
 * there to get a name.
 */
#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"

#include <array>
#include <utility>

namespace Qel {
namespace {

// Searched in this order.
const std::array<std::pair<PixelFormat, Platform::D3DFormat>, 8> kTable = {{
    {PixelFormat::Indexed8, Platform::D3DFMT_P8},
    {PixelFormat::X1R5G5B5, Platform::D3DFMT_X1R5G5B5},
    {PixelFormat::A1R5G5B5, Platform::D3DFMT_A1R5G5B5},
    {PixelFormat::R5G6B5, Platform::D3DFMT_R5G6B5},
    {PixelFormat::A4R4G4B4, Platform::D3DFMT_A4R4G4B4},
    {PixelFormat::R8G8B8, Platform::D3DFMT_R8G8B8},
    {PixelFormat::X8R8G8B8, Platform::D3DFMT_X8R8G8B8},
    {PixelFormat::A8R8G8B8, Platform::D3DFMT_A8R8G8B8},
}};

}  // namespace

Platform::D3DFormat ToD3DFormat(const PixelFormat& format) {
  for (const auto& [pixelFormat, code] : kTable) {
    if (pixelFormat == format) return code;
  }
  return Platform::D3DFMT_UNKNOWN;
}

// Code 28 gives None here although D3DFormatName calls it A8, so a known name does not mean a
// usable format.
PixelFormat FromD3DFormat(int code) {
  for (const auto& [pixelFormat, d3dFormat] : kTable) {
    if (static_cast<int>(d3dFormat) == code) return pixelFormat;
  }
  return PixelFormat::None;
}

// The views point to string literals and stay valid for the whole run. Code 41, Indexed8 in the
// table, has no case and reads "Unknown".
std::string_view D3DFormatName(int code) {
  switch (code) {
    case 20:
      return "R8G8B8";
    case 21:
      return "A8R8G8B8";
    case 22:
      return "X8R8G8B8";
    case 23:
      return "R5G6B5";
    case 24:
      return "X1R5G5B5";
    case 25:
      return "A1R5G5B5";
    case 26:
      return "A4R4G4B4";
    case 27:
      return "R3G3B2";
    case 28:
      return "A8";
    case 29:
      return "A8R3G3B2";
    case 30:
      return "X4R4G4B4";
    case 31:
      return "A2B10G10R10";
    default:
      return "Unknown";
  }
}

}  // namespace Qel
