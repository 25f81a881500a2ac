#pragma once
#include <memory>

#include "platform/text/ColorRef.h"
#include "platform/text/GdiObject.h"

namespace Platform {

// A solid brush that fills shapes and rectangles.
class GdiBrush : public GdiObject {
 public:
  static std::shared_ptr<GdiBrush> CreateSolid(ColorRef color) { return std::make_shared<GdiBrush>(color, false); }
  // The brush that fills nothing.
  static std::shared_ptr<GdiBrush> CreateHollow() { return std::make_shared<GdiBrush>(0, true); }

  GdiBrush(ColorRef color, bool hollow) : color_(color), hollow_(hollow) {}
  Kind GetKind() const override { return Kind::kBrush; }
  ColorRef GetColor() const { return color_; }
  bool IsHollow() const { return hollow_; }

 private:
  ColorRef color_;
  bool hollow_;
};

}  // namespace Platform
