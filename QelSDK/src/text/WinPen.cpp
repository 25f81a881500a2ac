/*
 * Stores a new pen in the inherited handle; null means creation failed.
 */
#include "QelSDK/src/text/WinPen.h"

#include "platform/text/GdiPen.h"

namespace Qel {

bool WinPen::Create(int style, int width, Platform::ColorRef color) {
  Reset(Platform::GdiPen::Create(style, width, color));
  return GetHandle() != nullptr;
}

}  // namespace Qel
