#pragma once
// Selects one object into a device context and puts the previous one back.

#include "platform/text/GdiObject.h"

namespace Platform {
class GdiContext;
}

namespace Qel {

class WinGdiObject;

class WinSelection {
 public:
  WinSelection() = default;
  WinSelection(const WinSelection&) = delete;
  WinSelection& operator=(const WinSelection&) = delete;

  // Selects the object and keeps the one it replaced; false when nothing was
  // selected (no context or no object).
  bool Select(Platform::GdiContext* dc, const Platform::GdiHandle& object);
  bool Select(Platform::GdiContext* dc, const WinGdiObject& object);
  // Selects the kept object back.
  void Restore();
  // The selection succeeded: there is a previous object to restore.
  bool IsValid() const { return previous_ != nullptr; }

 private:
  Platform::GdiContext* dc_ = nullptr;
  Platform::GdiHandle previous_;
};

}  // namespace Qel
