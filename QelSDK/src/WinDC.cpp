/*
 * Manages one context; the destructor is defined here because unique_ptr needs GdiContext as a
 * complete type to delete it.
 */
#include "WinDC.h"

#include "GdiContext.h"

namespace Qel {

WinDC::WinDC() = default;
WinDC::~WinDC() = default;

bool WinDC::CreateCompatible(const Platform::GdiContext* dc) {
  dc_.reset();
  dc_ = Platform::GdiContext::CreateCompatible(dc);
  return dc_ != nullptr;
}

void WinDC::Delete() { dc_.reset(); }

}  // namespace Qel
