#pragma once
// Aliased shapes drawn into a 32-bit bitmap in one solid colour: the fills and
// outlines behind the device context's lines, polygons, ellipses and rectangles.
// Every write is clipped to the bitmap.

#include <cstdint>
#include <span>

#include "platform/text/ColorRef.h"
#include "platform/text/GdiPoint.h"
#include "platform/text/GdiRect.h"

namespace Platform {

class GdiBitmap;

class ShapeRasterizer {
 public:
  explicit ShapeRasterizer(GdiBitmap& target) : target_(target) {}

  void FillRect(const GdiRect& area, ColorRef color);
  // A one-pixel line from `from` to `to`; the last pixel is drawn only when asked.
  void ThinLine(GdiPoint from, GdiPoint to, ColorRef color, bool drawLast);
  // Connected segments `width` pixels wide with round ends and joins; a width of
  // 1 draws thin lines without the final point.
  void Polyline(std::span<const GdiPoint> points, int width, ColorRef color, bool closed);
  // The inside of a polygon under the alternate (even-odd) rule.
  void FillPolygon(std::span<const GdiPoint> points, ColorRef color);
  // The pixels whose centres lie inside the ellipse inscribed in `bounds`.
  void FillEllipse(const GdiRect& bounds, ColorRef color);
  // The ellipse of `outer` minus the one inscribed in `inner`.
  void EllipseRing(const GdiRect& outer, const GdiRect& inner, ColorRef color);
  // A filled disc of the given diameter centred on a pixel.
  void Disc(double centerX, double centerY, double diameter, ColorRef color);

 private:
  void Span(int64_t y, int64_t x0, int64_t x1, uint32_t pixel);
  void Plot(int64_t x, int64_t y, uint32_t pixel);
  void FillPolygonNonZero(std::span<const double> xy, uint32_t pixel);

  GdiBitmap& target_;
};

}  // namespace Platform
