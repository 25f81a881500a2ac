/*
 * Swaps an object into a context and holds the replaced one until Restore. The caller must call
 * Restore, as destruction does not.
 */
#include "QelSDK/src/text/WinSelection.h"

#include "QelSDK/src/text/WinGdiObject.h"
#include "platform/text/GdiContext.h"

namespace Qel {

bool WinSelection::Select(Platform::GdiContext* dc, const Platform::GdiHandle& object) {
  dc_ = dc;
  previous_ = dc ? dc->Select(object) : nullptr;
  return IsValid();
}

bool WinSelection::Select(Platform::GdiContext* dc, const WinGdiObject& object) {
  return Select(dc, object.GetHandle());
}

void WinSelection::Restore() {
  if (dc_ && previous_) dc_->Select(previous_);
  // Makes a second Restore do nothing.
  previous_.reset();
}

}  // namespace Qel
