#pragma once
// Reads the palette attached to a cel of an old sprite file: a checksum, an
// entry count E and E 32-bit entries.
//
// With E = 0 the checksum names a palette read earlier (null when there is
// none). Otherwise the entries are read and the cache's palette with exactly
// those entries is returned (shared with every cel that names the same
// colours). Null when the data ends before the entries do; the entries are
// read in steps, so a count larger than the data never allocates beyond it.

#include "QelSDK/src/sprite/CelPalette.h"
#include "QelSDK/src/streams/SquishFile.h"

namespace Qel {

CelPalettePtr ReadPalette(SquishFile& file);

}  // namespace Qel
