#pragma once
// An object that can be selected into a device context: a font, a bitmap, a brush
// or a pen. Objects are shared: a context keeps what is selected into it alive,
// so deleting the creator's reference never leaves a context with a dangling one.

#include <memory>

namespace Platform {

class GdiObject {
 public:
  enum class Kind { kFont, kBitmap, kBrush, kPen };

  virtual ~GdiObject() = default;
  virtual Kind GetKind() const = 0;

 protected:
  GdiObject() = default;
  GdiObject(const GdiObject&) = default;
  GdiObject& operator=(const GdiObject&) = default;
};

using GdiHandle = std::shared_ptr<GdiObject>;

}  // namespace Platform
