#pragma once
// Owner of one drawing object (font, bitmap, brush or pen) of the device-context
// layer. The object is shared: a context that still has it selected keeps it
// alive, so deleting it here never pulls it from under a context.

#include "platform/text/GdiObject.h"

namespace Qel {

class WinGdiObject {
 public:
  WinGdiObject() = default;
  explicit WinGdiObject(Platform::GdiHandle handle) : handle_(std::move(handle)) {}
  virtual ~WinGdiObject() = default;
  WinGdiObject(const WinGdiObject&) = delete;
  WinGdiObject& operator=(const WinGdiObject&) = delete;

  // Drops the object; true when there was one.
  bool Delete();
  // Drops the old object and keeps the new one.
  void Reset(Platform::GdiHandle handle);
  const Platform::GdiHandle& GetHandle() const { return handle_; }

 private:
  Platform::GdiHandle handle_;
};

}  // namespace Qel
