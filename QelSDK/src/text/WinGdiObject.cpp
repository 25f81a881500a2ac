/*
 * Holds one shared handle; dropping it gives up only this owner's share.
 */
#include "QelSDK/src/text/WinGdiObject.h"

namespace Qel {

bool WinGdiObject::Delete() {
  if (!handle_) return false;
  handle_.reset();
  return true;
}

void WinGdiObject::Reset(Platform::GdiHandle handle) { handle_ = std::move(handle); }

}  // namespace Qel
