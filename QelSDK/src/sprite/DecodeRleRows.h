#pragma once
// Draws a cel stored as run-length rows into the target. The unit is one
// pixel of the cel's depth (8, 16 or 32 bits, as stored, little-endian; other
// depths decode nothing). Each of the cel's rows is filled to the cel's width
// by runs: a unit n with its top bit set copies the (n without the top bit) +
// 1 pixels that follow; otherwise the next pixel is written n + 1 times. A run
// that would pass the end of the row is cut there (its source is still
// consumed); the next row starts at the target's next pitch.
//
// The data is the bytes read, then zeros up to the cel's data size (CelBytes).
// Pixels outside the target are decoded but not written. False when the data
// size ends inside a row (what was decoded before stays drawn).

#include <cstdint>
#include <span>

#include "QelSDK/src/sprite/CelDescriptor.h"
#include "QelSDK/src/sprite/CelTarget.h"

namespace Qel {

bool DecodeRleRows(std::span<const uint8_t> data, const CelDescriptor& cel, const CelTarget& target);

}  // namespace Qel
