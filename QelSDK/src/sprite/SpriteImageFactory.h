#pragma once
// Makes the surface of one version-7 sprite image: kept compressed until first
// drawn when asked and stored so, cut into tiles when larger than the maximum
// image size, otherwise one device surface; always keyed with transparent
// magenta. Null when the image's sizes are unusable, its data does not
// decode, or the device refuses.

#include "QelSDK/src/sprite/SpriteImageBlock.h"
#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class DisplayDevice;

class SpriteImageFactory {
 public:
  static DrawingSurfacePtr Make(const SpriteImageBlock& block, DisplayDevice* device, bool keepCompressed);
  // From decoded rows (height rows of pitch bytes).
  static DrawingSurfacePtr MakeFromPixels(DisplayDevice* device, const void* pixels, int width, int height, int pitch,
                                          const PixelFormat& format);
};

}  // namespace Qel
