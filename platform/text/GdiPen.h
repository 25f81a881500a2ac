#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/text/ColorRef.h"
#include "platform/text/GdiObject.h"

namespace Platform {

// A pen that draws lines and outlines. Styles: kSolid, kNull (draws nothing) and
// kInsideFrame (a solid pen kept inside the bounds of closed shapes); the dashed
// styles draw solid. A width below 1 draws 1 pixel wide; wider pens draw with
// round ends and joins.
class GdiPen : public GdiObject {
 public:
  static constexpr int kSolid = 0;
  static constexpr int kNull = 5;
  static constexpr int kInsideFrame = 6;

  static std::shared_ptr<GdiPen> Create(int style, int width, ColorRef color) {
    return std::make_shared<GdiPen>(style, width, color);
  }

  GdiPen(int style, int width, ColorRef color) : style_(style), width_(std::max(1, width)), color_(color) {}
  Kind GetKind() const override { return Kind::kPen; }
  int GetStyle() const { return style_; }
  int GetWidth() const { return width_; }
  ColorRef GetColor() const { return color_; }
  bool IsNull() const { return style_ == kNull; }

 private:
  int style_;
  int width_;
  ColorRef color_;
};

}  // namespace Platform
