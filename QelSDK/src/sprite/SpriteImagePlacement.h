#pragma once
// One image of a sprite file: where its top-left lies in the animation's space
// and the surface made from it (empty when it could not be made).

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

struct SpriteImagePlacement {
  Point offset;
  DrawingSurfacePtr image;
};

}  // namespace Qel
