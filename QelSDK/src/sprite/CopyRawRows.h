#pragma once
// Draws a cel stored as raw rows (row r at r x the cel's pitch in its data)
// into the target: min(cel height, target height) rows of min(cel width,
// target width) pixels, for depths of 8, 16 and 32 bits only.
//
// The data is the bytes read, then zeros up to the cel's data size (CelBytes).
// Rows that the data size does not hold in full are left out: false when it
// ended early (the rows before stay drawn), true otherwise.

#include <cstdint>
#include <span>

#include "QelSDK/src/sprite/CelDescriptor.h"
#include "QelSDK/src/sprite/CelTarget.h"

namespace Qel {

bool CopyRawRows(std::span<const uint8_t> data, const CelDescriptor& cel, const CelTarget& target);

}  // namespace Qel
