#pragma once
// The hook through which sprite files older than version 7 get their images:
// their image data (cel frames, after the placements) is handed to the
// installed reader, which makes one surface per placement. The engine's own
// reader (LegacySpriteImages::Read) is installed from the start; with the
// reader removed such files load with images missing (their frames draw
// nothing).

#include <cstddef>
#include <functional>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "base/ByteReader.h"

namespace Qel {

class DisplayDevice;

// data: the file's bytes after the placements; images: imageCount entries to
// fill (an entry left empty has no image). False when the data is damaged.
using LegacySpriteImageReader = std::function<bool(ByteReader& data, DisplayDevice* device, size_t imageCount,
                                                   std::vector<DrawingSurfacePtr>& images)>;

// Installs the reader (an empty one removes it); returns the one installed before.
LegacySpriteImageReader SetLegacySpriteImageReader(LegacySpriteImageReader reader);
const LegacySpriteImageReader& GetLegacySpriteImageReader();

}  // namespace Qel
