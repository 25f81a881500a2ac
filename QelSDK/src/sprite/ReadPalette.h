#pragma once
// Reads the palette attached to a cel of an old sprite file: a checksum, an
// entry count E and E 32-bit entries.
//
// With E = 0 the checksum names a palette read earlier (null when there is
// none). Otherwise the entries are read and the cache's palette with exactly
// those entries is returned (shared with every cel that names the same
// colours). Entries past the end of the data read as zeros; the entries are
// read in steps and stop at the end of the data (one zero entry standing for
// the rest), so a count larger than the data never allocates beyond it.

#include "QelSDK/src/sprite/CelPalette.h"
#include "QelSDK/src/streams/SquishFile.h"

namespace Qel {

CelPalettePtr ReadPalette(SquishFile& file);

}  // namespace Qel
