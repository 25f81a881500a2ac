#pragma once
// The uncached sprite reader: parses a sprite file from an opened stream (its
// position to its end) and builds a new sprite, images made whole. Null when
// the data is damaged.

#include "QelSDK/src/sprite/Sprite.h"
#include "QelSDK/src/sprite/SpriteInfo.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class DisplayDevice;
class TimeSource;

SpritePtr LoadSprite(Stream* stream, DisplayDevice* device, int trackLayer, TimeSource* clock, int clockMode,
                     SpriteInfo* info = nullptr);

}  // namespace Qel
