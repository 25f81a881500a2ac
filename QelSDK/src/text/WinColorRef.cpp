/*
 * Reorders the packed colour bytes with shifts and masks: 0xFF112233 becomes 0x00332211.
 */
#include "QelSDK/src/text/WinColorRef.h"

#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

Platform::ColorRef ToColorRef(const Color& color) {
  const uint32_t p = color.ConvertTo(PixelFormat::A8R8G8B8).GetPixel();
  return ((p << 16) & 0xFF0000) | ((p >> 16) & 0xFF) | (p & 0xFF00);
}

}  // namespace Qel
