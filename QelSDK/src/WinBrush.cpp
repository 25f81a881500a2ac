/*
 * Replaces the held brush and judges success by the handle afterwards.
 */
#include "WinBrush.h"

#include "GdiBrush.h"

namespace Qel {

bool WinBrush::CreateSolid(Platform::ColorRef color) {
  Reset(Platform::GdiBrush::CreateSolid(color));
  return GetHandle() != nullptr;
}

}  // namespace Qel
