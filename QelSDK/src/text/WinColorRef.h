#pragma once
// Engine colours as the device-context layer takes them.

#include "QelSDK/src/surface/Color.h"
#include "platform/text/ColorRef.h"

namespace Qel {

// The colour packed as A8R8G8B8, then red and blue swapped and alpha dropped:
// 0x00BBGGRR.
Platform::ColorRef ToColorRef(const Color& color);

}  // namespace Qel
