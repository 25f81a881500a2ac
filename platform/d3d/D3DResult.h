/*
 * Names the result codes that Direct3D calls return, as signed values that Succeeded and Failed
 * can test by sign.
 */
#pragma once
// Result codes of the Direct3D-shaped layer: 0 succeeds, negative values fail.

#include <cstdint>

#include "platform/base/ResultCode.h"

namespace Platform {

using HRESULT = ResultCode;

inline constexpr HRESULT D3D_OK = 0;
// The codes are written as unsigned hex with the top bit set, and the cast to 32 signed bits makes
// them negative: 0x80004005 becomes -2147467259, so Failed holds.
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
inline constexpr HRESULT D3DERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
inline constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

}  // namespace Platform
