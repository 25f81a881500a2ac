#pragma once
// Reads one version-7 sprite image and makes its surface (see
// SpriteImageBlock for the layout, SpriteImageFactory for the surface).

#include "QelSDK/src/surface/DrawingSurface.h"
#include "base/ByteReader.h"

namespace Qel {

class DisplayDevice;

// False when the image cannot be read (the data ends inside it); otherwise
// true, with `out` holding the surface or empty when none could be made.
bool ReadSpriteImage(int version, DrawingSurfacePtr& out, DisplayDevice* device, ByteReader& reader,
                     bool keepCompressed);

}  // namespace Qel
