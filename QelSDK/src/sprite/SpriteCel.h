#pragma once
// One cel of an old sprite file: a block of pixels at (x, y) in its frame,
// with its header and its stored pixel data (raw or run-length rows).
//
// Stored after its header (CelDescriptor) as x, y (uint16 each) and then the
// data-size bytes of pixel data, samples little-endian as stored.

#include <cstdint>
#include <vector>

#include "QelSDK/src/sprite/CelDescriptor.h"
#include "QelSDK/src/sprite/CelTarget.h"
#include "QelSDK/src/streams/SquishFile.h"

namespace Qel {

class SpriteCel {
 public:
  uint16_t x = 0;
  uint16_t y = 0;
  CelDescriptor descriptor;
  std::vector<uint8_t> data;

  // Clears the cel, then reads its header, offset and data; false when the
  // file fails one of them (or the header's palette cannot be had). A cel cut
  // by the end of the file keeps the data it has, the rest of its data size
  // reading as zeros (all of it when the file ends before its data). The data
  // is read in steps, so a size larger than what the file holds never
  // allocates beyond it.
  bool Read(SquishFile& file);

  // Draws the cel into the target (its top-left at the cel's offset already):
  // raw rows, run-length rows, or nothing for another storage. False when the
  // cel has no data (a data size of 0), its depth differs from the target's,
  // or its data size ends before its rows do (what was decoded stays drawn).
  bool DrawInto(const CelTarget& target) const;
};

}  // namespace Qel
