/*
 * Puts a new solid brush in the inherited handle; null means failure.
 */
#include "QelSDK/src/text/WinBrush.h"

#include "platform/text/GdiBrush.h"

namespace Qel {

bool WinBrush::CreateSolid(Platform::ColorRef color) {
  Reset(Platform::GdiBrush::CreateSolid(color));
  return GetHandle() != nullptr;
}

}  // namespace Qel
