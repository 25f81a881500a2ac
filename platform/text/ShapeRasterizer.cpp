/*
 * Rasterises shapes as horizontal runs of pixels. Filled shapes end in Span and thin lines in
 * Plot; these two do the final clipping, so the code above them may pass positions outside the
 * bitmap. Wide lines are assembled from one filled quadrilateral per segment and one disc per
 * point. Filled polygons and ellipses are sampled at pixel centres, which is where the recurring
 * 0.5 comes from.
 */
#include "platform/text/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/text/GdiBitmap.h"

namespace Platform {
namespace {

// Pixel rows and columns further out than this are never inside any bitmap;
// clamping coordinates first keeps the arithmetic far from overflow.
constexpr int64_t kFar = int64_t{1} << 24;

int64_t Clamp(int64_t v) { return std::clamp<int64_t>(v, -kFar, kFar); }

}  // namespace

// Fills the columns [x0, x1) of one row. An empty or reversed range draws nothing, which callers
// rely on. In a bitmap 10 wide, -3 to 4 paints columns 0 to 3.
void ShapeRasterizer::Span(int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
  if (y < 0 || y >= target_.GetHeight()) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, target_.GetWidth());
  if (x0 >= x1) return;
  std::fill(target_.Row(static_cast<int32_t>(y)) + x0, target_.Row(static_cast<int32_t>(y)) + x1, pixel);
}

void ShapeRasterizer::Plot(int64_t x, int64_t y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= target_.GetWidth() || y >= target_.GetHeight()) return;
  target_.Row(static_cast<int32_t>(y))[x] = pixel;
}

void ShapeRasterizer::FillRect(const GdiRect& area, ColorRef color) {
  const uint32_t pixel = ColorRefToPixel(color);
  // Rows are cut to the bitmap before the loop, so a huge rectangle costs no more than the
  // bitmap's height; Span cuts the columns.
  const int64_t top = std::max<int64_t>(area.top, 0);
  const int64_t bottom = std::min<int64_t>(area.bottom, target_.GetHeight());
  for (int64_t y = top; y < bottom; ++y) Span(y, area.left, area.right, pixel);
}

// Steps from pixel to pixel with an integer error term (Bresenham's method). From (0, 0) to (4, 2)
// it plots (0, 0), (1, 1), (2, 1) and (3, 2), and then (4, 2) if drawLast is set.
void ShapeRasterizer::ThinLine(GdiPoint from, GdiPoint to, ColorRef color, bool drawLast) {
  const uint32_t pixel = ColorRefToPixel(color);
  int64_t x = Clamp(from.x);
  int64_t y = Clamp(from.y);
  const int64_t x1 = Clamp(to.x);
  const int64_t y1 = Clamp(to.y);
  const int64_t dx = std::llabs(x1 - x);
  // Kept negative so that one error term can be compared with both distances.
  const int64_t dy = -std::llabs(y1 - y);
  const int64_t sx = x < x1 ? 1 : -1;
  const int64_t sy = y < y1 ? 1 : -1;
  // Lines that miss the bitmap entirely are skipped rather than walked.
  const int64_t w = target_.GetWidth();
  const int64_t h = target_.GetHeight();
  if ((x < 0 && x1 < 0) || (y < 0 && y1 < 0) || (x >= w && x1 >= w) || (y >= h && y1 >= h)) return;
  int64_t error = dx + dy;
  while (true) {
    // Tested before stepping, so a line whose ends coincide draws one pixel with drawLast and none
    // without.
    const bool last = x == x1 && y == y1;
    if (last) {
      if (drawLast) Plot(x, y, pixel);
      return;
    }
    Plot(x, y, pixel);
    // Saved before error changes, because both tests below must see the same value; when both
    // pass, the step is diagonal.
    const int64_t doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// The corner is rounded once and the diameter added to it, so the box keeps its full size wherever
// it lies. Around pixel 10, diameter 3 covers 9 to 11; diameter 4 covers 8 to 11, with the extra
// pixel on the left and top.
void ShapeRasterizer::Disc(double centerX, double centerY, double diameter, ColorRef color) {
  const double radius = diameter / 2.0;
  const GdiRect bounds{static_cast<int32_t>(std::floor(centerX + 0.5 - radius)),
                       static_cast<int32_t>(std::floor(centerY + 0.5 - radius)),
                       static_cast<int32_t>(std::floor(centerX + 0.5 - radius)) + static_cast<int32_t>(diameter),
                       static_cast<int32_t>(std::floor(centerY + 0.5 - radius)) + static_cast<int32_t>(diameter)};
  FillEllipse(bounds, color);
}

void ShapeRasterizer::Polyline(std::span<const GdiPoint> points, int width, ColorRef color, bool closed) {
  if (points.size() < 2) return;
  if (width <= 1) {
    // Each segment leaves out its end point, which the next one starts on; an
    // open line therefore stops one pixel short of its last point.
    for (size_t i = 0; i + 1 < points.size(); ++i) ThinLine(points[i], points[i + 1], color, false);
    // Starts on the last point, which the loop left out, and stops before the first, which is
    // already drawn.
    if (closed) ThinLine(points.back(), points.front(), color, false);
    return;
  }
  // With points clamped to 2^24, this cap keeps the corners of the discs within int32_t.
  width = std::min(width, 1 << 20);
  const uint32_t pixel = ColorRefToPixel(color);
  const double half = width / 2.0;
  const size_t count = points.size();
  // A closed path has one more segment, from the last point back to the first; the modulo below
  // wraps to it.
  const size_t segments = closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    const GdiPoint a = points[i];
    const GdiPoint b = points[(i + 1) % count];
    // Pixel centres: the path runs through the middle of the pixels it names.
    const double ax = Clamp(a.x) + 0.5, ay = Clamp(a.y) + 0.5;
    const double bx = Clamp(b.x) + 0.5, by = Clamp(b.y) + 0.5;
    const double length = std::hypot(bx - ax, by - ay);
    // Repeated points have no direction and would divide by zero; the disc below still marks them.
    if (length > 0) {
      // (nx, ny) is perpendicular to the segment and half a pen width long. A horizontal segment
      // from x = 0.5 to 10.5 at y = 0.5 with width 4 gives (0, 2), so the quadrilateral spans y
      // from -1.5 to 2.5.
      const double nx = -(by - ay) / length * half;
      const double ny = (bx - ax) / length * half;
      const double quad[8] = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny};
      FillPolygonNonZero(quad, pixel);
    }
  }
  // The discs round the ends and fill the wedges that the quadrilaterals leave open at bends.
  // Overlaps do no harm, as every piece has the same solid colour.
  for (const GdiPoint& p : points) Disc(Clamp(p.x), Clamp(p.y), width, color);
}

// Points are taken as pixel corners here, not centres as in a wide Polyline: the square from (0,
// 0) to (4, 4) fills rows and columns 0 to 3.
void ShapeRasterizer::FillPolygon(std::span<const GdiPoint> points, ColorRef color) {
  if (points.size() < 3) return;
  const uint32_t pixel = ColorRefToPixel(color);
  std::vector<double> xy;
  xy.reserve(points.size() * 2);
  for (const GdiPoint& p : points) {
    xy.push_back(static_cast<double>(Clamp(p.x)));
    xy.push_back(static_cast<double>(Clamp(p.y)));
  }
  const size_t count = points.size();
  double minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < count; ++i) {
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(std::floor(minY)));
  const int64_t bottom = std::min<int64_t>(target_.GetHeight(), static_cast<int64_t>(std::ceil(maxY)));
  std::vector<double> crossings;
  for (int64_t y = top; y < bottom; ++y) {
    const double sampleY = static_cast<double>(y) + 0.5;
    crossings.clear();
    for (size_t i = 0; i < count; ++i) {
      const double x0 = xy[2 * i], y0 = xy[2 * i + 1];
      const double x1 = xy[2 * ((i + 1) % count)], y1 = xy[2 * ((i + 1) % count) + 1];
      // A horizontal edge fails both tests, so the division is never by zero. The closed outline
      // crosses each sample row an even number of times.
      if ((y0 <= sampleY && y1 > sampleY) || (y1 <= sampleY && y0 > sampleY)) {
        crossings.push_back(x0 + (sampleY - y0) * (x1 - x0) / (y1 - y0));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Pairs of sorted crossings bound the inside: 2, 5, 8 and 11 fill columns 2 to 4 and 8 to 10.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Rounds to the first pixel whose centre is at or right of the crossing: 2.3 gives 2 and 2.6
      // gives 3. Using it for both ends keeps shapes that share an edge from overlapping.
      Span(y, static_cast<int64_t>(std::ceil(crossings[i] - 0.5)),
           static_cast<int64_t>(std::ceil(crossings[i + 1] - 0.5)), pixel);
    }
  }
}

// Takes x and y alternately and, unlike FillPolygon, accepts fractional corners; the caller has
// already clamped them.
void ShapeRasterizer::FillPolygonNonZero(std::span<const double> xy, uint32_t pixel) {
  const size_t count = xy.size() / 2;
  if (count < 3) return;
  double minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < count; ++i) {
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(std::floor(minY)));
  const int64_t bottom = std::min<int64_t>(target_.GetHeight(), static_cast<int64_t>(std::ceil(maxY)));
  struct Crossing {
    double x;
    int direction;
  };
  std::vector<Crossing> crossings;
  for (int64_t y = top; y < bottom; ++y) {
    const double sampleY = static_cast<double>(y) + 0.5;
    crossings.clear();
    for (size_t i = 0; i < count; ++i) {
      const double x0 = xy[2 * i], y0 = xy[2 * i + 1];
      const double x1 = xy[2 * ((i + 1) % count)], y1 = xy[2 * ((i + 1) % count) + 1];
      // Downward edges count +1 and upward ones -1. Including one end and excluding the other
      // counts a corner lying exactly on the sample row once when the outline passes through it.
      if (y0 <= sampleY && y1 > sampleY) crossings.push_back({x0 + (sampleY - y0) * (x1 - x0) / (y1 - y0), 1});
      if (y1 <= sampleY && y0 > sampleY) crossings.push_back({x0 + (sampleY - y0) * (x1 - x0) / (y1 - y0), -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      // Everything between neighbouring crossings is painted while the sum is not 0. Directions
      // +1, +1, -1, -1 at 2, 4, 6, 8 fill columns 2 to 7 without the hole that pairing would
      // leave.
      if (winding != 0) {
        Span(y, static_cast<int64_t>(std::ceil(crossings[i].x - 0.5)),
             static_cast<int64_t>(std::ceil(crossings[i + 1].x - 0.5)), pixel);
      }
    }
  }
}

namespace {

// The columns [x0, x1) of row y whose pixel centres lie inside the ellipse
// inscribed in `bounds`; false when the row has none.
bool EllipseSpan(const GdiRect& bounds, int64_t y, int64_t& x0, int64_t& x1) {
  // Converted to double before subtracting, so extreme bounds cannot overflow. Empty or reversed
  // bounds give a radius of 0 or less and no span.
  const double rx = (static_cast<double>(bounds.right) - bounds.left) / 2.0;
  const double ry = (static_cast<double>(bounds.bottom) - bounds.top) / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  const double cx = bounds.left + rx;
  const double cy = bounds.top + ry;
  // The row's distance from the centre, scaled so that the ellipse becomes a unit circle. For
  // bounds from 0 to 4, row 0 gives -0.75 and a half width of about 1.32, hence columns 1 and 2.
  const double dy = (static_cast<double>(y) + 0.5 - cy) / ry;
  const double inside = 1.0 - dy * dy;
  if (inside < 0) return false;
  const double half = rx * std::sqrt(inside);
  x0 = static_cast<int64_t>(std::ceil(cx - half - 0.5));
  x1 = static_cast<int64_t>(std::floor(cx + half - 0.5)) + 1;
  return x0 < x1;
}

}  // namespace

// The empty inner rectangle has no spans, so the ring becomes a full ellipse.
void ShapeRasterizer::FillEllipse(const GdiRect& bounds, ColorRef color) { EllipseRing(bounds, GdiRect{}, color); }

void ShapeRasterizer::EllipseRing(const GdiRect& outer, const GdiRect& inner, ColorRef color) {
  const uint32_t pixel = ColorRefToPixel(color);
  const int64_t top = std::max<int64_t>(0, outer.top);
  const int64_t bottom = std::min<int64_t>(target_.GetHeight(), outer.bottom);
  for (int64_t y = top; y < bottom; ++y) {
    int64_t x0 = 0, x1 = 0;
    if (!EllipseSpan(outer, y, x0, x1)) continue;
    int64_t i0 = 0, i1 = 0;
    if (EllipseSpan(inner, y, i0, i1) && i0 < i1) {
      // Paints the parts left and right of the hole. min and max hold them inside outer even if
      // inner reaches beyond it.
      Span(y, x0, std::min(i0, x1), pixel);
      Span(y, std::max(i1, x0), x1, pixel);
    } else {
      Span(y, x0, x1, pixel);
    }
  }
}

}  // namespace Platform
