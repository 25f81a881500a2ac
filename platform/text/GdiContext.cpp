/*
 * Turns drawing calls into font and ShapeRasterizer work on the selected bitmap. selected_ holds
 * one object per Kind: the constructor fills every slot and Select replaces one at a time, filing
 * each object under its own GetKind. The unchecked static casts in the drawing methods depend on
 * that filing. Text and shape positions are worked out in 64 bits before they are narrowed to
 * pixels. Backgrounds and interiors are painted before glyphs and outlines, because later writes
 * simply replace earlier ones.
 */
#include "platform/text/GdiContext.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "platform/text/FontInstance.h"
#include "platform/text/GdiBitmap.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiFont.h"
#include "platform/text/GdiPen.h"
#include "platform/text/ShapeRasterizer.h"

namespace Platform {
namespace {

// The Kind values 0 to 3 index selected_ directly, so a new kind also needs a larger array.
size_t SlotOf(GdiObject::Kind kind) { return static_cast<size_t>(kind); }

// Built on the first call and then shared by all contexts, since the local static is initialised
// once even when threads race. The positive height asks for a cell 16 pixels high.
const std::shared_ptr<GdiFont>& DefaultFont() {
  static const std::shared_ptr<GdiFont> font = [] {
    LogFont description;
    description.height = 16;
    description.weight = 700;
    description.SetFaceName("System");
    return GdiFont::Create(description);
  }();
  return font;
}

// The handle must come from the font slot, as the cast is unchecked. The result is null both for a
// null handle and for a font that was not realised. It is a borrowed pointer, valid while the font
// object lives.
FontInstance* InstanceOf(const GdiHandle& handle) {
  const auto* font = static_cast<const GdiFont*>(handle.get());
  return font ? font->GetInstance().get() : nullptr;
}

// Saturates instead of wrapping, so a rectangle at the edge of the int32_t range keeps its sides
// in order when it grows.
int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The rectangle moved inwards by `by` pixels on every side (outwards when negative).
GdiRect Deflate(const GdiRect& r, int64_t by) {
  // Shrinking by more than half the size crosses the sides: {0, 0, 4, 4} by 3 gives {3, 3, 1, 1}.
  // The shape code treats such a rectangle as empty.
  return GdiRect{ClampToInt(int64_t{r.left} + by), ClampToInt(int64_t{r.top} + by), ClampToInt(int64_t{r.right} - by),
                 ClampToInt(int64_t{r.bottom} - by)};
}

}  // namespace

std::unique_ptr<GdiContext> GdiContext::CreateCompatible(const GdiContext* /*other*/) {
  return std::make_unique<GdiContext>();
}

// No slot is left null, and Select refuses null, so drawing works on a context into which nothing
// has been selected.
GdiContext::GdiContext() {
  selected_[SlotOf(GdiObject::Kind::kFont)] = DefaultFont();
  selected_[SlotOf(GdiObject::Kind::kBitmap)] = std::make_shared<GdiBitmap>(1, 1);
  selected_[SlotOf(GdiObject::Kind::kBrush)] = GdiBrush::CreateSolid(0xFFFFFF);
  selected_[SlotOf(GdiObject::Kind::kPen)] = GdiPen::Create(GdiPen::kSolid, 1, 0x000000);
}

GdiHandle GdiContext::Select(const GdiHandle& object) {
  if (!object) return nullptr;
  GdiHandle& slot = selected_[SlotOf(object->GetKind())];
  // Copied before the slot is overwritten, so the previous object stays alive for the caller, who
  // can pass it back to Select to restore the state.
  GdiHandle previous = slot;
  slot = object;
  return previous;
}

const GdiHandle& GdiContext::GetSelected(GdiObject::Kind kind) const { return selected_[SlotOf(kind)]; }

// Only the low 24 bits are kept: 0xFF123456 is stored, and later returned, as 0x123456.
ColorRef GdiContext::SetTextColor(ColorRef color) { return std::exchange(textColor_, color & 0xFFFFFF); }

ColorRef GdiContext::SetBkColor(ColorRef color) { return std::exchange(bkColor_, color & 0xFFFFFF); }

int GdiContext::SetBkMode(int mode) {
  if (mode != kTransparent && mode != kOpaque) return 0;
  return std::exchange(bkMode_, mode);
}

// Stored whole and unchecked; TextOut masks out the bits it understands.
uint32_t GdiContext::SetTextAlign(uint32_t align) { return std::exchange(textAlign_, align); }

std::optional<TextMetrics> GdiContext::GetTextMetrics() const {
  FontInstance* font = InstanceOf(GetSelected(GdiObject::Kind::kFont));
  if (!font) return std::nullopt;
  return font->GetMetrics();
}

std::optional<GdiSize> GdiContext::GetTextExtent(std::u16string_view text) const {
  FontInstance* font = InstanceOf(GetSelected(GdiObject::Kind::kFont));
  if (!font) return std::nullopt;
  return GdiSize{font->MeasureText(text), font->GetMetrics().height};
}

// Alignment is reduced to a left edge and a baseline, from which the cell and the glyphs are both
// placed. With y = 20, ascent 12 and descent 4, the baseline is 32 for top, 20 for baseline and 16
// for bottom alignment.
bool GdiContext::TextOut(int32_t x, int32_t y, std::u16string_view text) {
  FontInstance* font = InstanceOf(GetSelected(GdiObject::Kind::kFont));
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  if (!font || !bitmap) return false;
  const TextMetrics& metrics = font->GetMetrics();
  // The width matters only to place the text from its right or centre, or to
  // fill its cell.
  const bool needsWidth = (textAlign_ & kAlignCenter) != kAlignLeft || bkMode_ == kOpaque;
  const int64_t width = needsWidth ? font->MeasureText(text) : 0;

  int64_t left = x;
  // Centre (6) contains the bit of right (2), so both bits are masked and compared together;
  // testing the right bit alone would also catch centred text.
  switch (textAlign_ & kAlignCenter) {
    case kAlignCenter:
      left -= width / 2;
      break;
    case kAlignRight:
      left -= width;
      break;
    default:
      break;
  }
  int64_t baseline = int64_t{y} + metrics.ascent;
  // The same holds here: baseline (24) includes the bit of bottom (8).
  switch (textAlign_ & kAlignBaseline) {
    case kAlignBaseline:
      baseline = y;
      break;
    case kAlignBottom:
      baseline = int64_t{y} - metrics.descent;
      break;
    default:
      break;
  }
  const int64_t top = baseline - metrics.ascent;
  // Text far outside the bitmap draws nothing; this also keeps positions in range.
  if (left > bitmap->GetWidth() || top > bitmap->GetHeight() || top + metrics.height < 0 ||
      (needsWidth && left + width < 0)) {
    // Text that falls outside counts as drawn, so false is left for a missing font or bitmap.
    return true;
  }
  // The cell is filled first; afterwards it would cover the glyphs.
  if (bkMode_ == kOpaque) {
    ShapeRasterizer(*bitmap).FillRect(
        GdiRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                static_cast<int32_t>(top + metrics.height)},
        bkColor_);
  }
  font->DrawText(*bitmap, static_cast<int32_t>(left), static_cast<int32_t>(baseline), text, textColor_,
                 GdiRect{0, 0, bitmap->GetWidth(), bitmap->GetHeight()});
  return true;
}

// Paints with the brush passed in, not the selected one. A hollow brush succeeds without touching
// a pixel.
bool GdiContext::FillRect(const GdiRect& area, const GdiBrush& brush) {
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  if (!bitmap) return false;
  if (!brush.IsHollow()) ShapeRasterizer(*bitmap).FillRect(area, brush.GetColor());
  return true;
}

bool GdiContext::Polyline(std::span<const GdiPoint> points) {
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  const auto* pen = static_cast<const GdiPen*>(GetSelected(GdiObject::Kind::kPen).get());
  if (!bitmap || !pen || points.size() < 2) return false;
  // A null pen skips the drawing but still reports success, after the same checks on the points.
  if (!pen->IsNull()) ShapeRasterizer(*bitmap).Polyline(points, pen->GetWidth(), pen->GetColor(), false);
  return true;
}

bool GdiContext::Polygon(std::span<const GdiPoint> points) {
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  const auto* pen = static_cast<const GdiPen*>(GetSelected(GdiObject::Kind::kPen).get());
  const auto* brush = static_cast<const GdiBrush*>(GetSelected(GdiObject::Kind::kBrush).get());
  if (!bitmap || !pen || !brush || points.size() < 2) return false;
  ShapeRasterizer raster(*bitmap);
  // Filling comes first so that the outline stays whole on top. Two points pass the check above:
  // FillPolygon ignores them and only the pen draws.
  if (!brush->IsHollow()) raster.FillPolygon(points, brush->GetColor());
  if (!pen->IsNull()) raster.Polyline(points, pen->GetWidth(), pen->GetColor(), true);
  return true;
}

bool GdiContext::Ellipse(const GdiRect& bounds) {
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  const auto* pen = static_cast<const GdiPen*>(GetSelected(GdiObject::Kind::kPen).get());
  const auto* brush = static_cast<const GdiBrush*>(GetSelected(GdiObject::Kind::kBrush).get());
  if (!bitmap || !pen || !brush) return false;
  ShapeRasterizer raster(*bitmap);
  // A null pen gives width 0, and (0 - 1) / 2 below truncates to 0, so outer and inner both equal
  // the bounds.
  const int64_t width = pen->IsNull() ? 0 : pen->GetWidth();
  // A solid pen straddles the outline; an inside-frame pen stays within the bounds.
  const int64_t outside = pen->GetStyle() == GdiPen::kInsideFrame ? 0 : (width - 1) / 2;
  // For bounds from 10 to 20 and a solid pen of width 3, outside is 1, outer runs from 9 to 21 and
  // inner from 12 to 18. An inside-frame pen gives 10 to 20 and 13 to 17.
  const GdiRect outer = Deflate(bounds, -outside);
  const GdiRect inner = Deflate(outer, width);
  // With a pen, the brush covers just the inner ellipse and the ring covers the rest. Both compute
  // the inner edge in the same way, so they meet without a gap.
  if (!brush->IsHollow()) raster.FillEllipse(width > 0 ? inner : bounds, brush->GetColor());
  if (width > 0) raster.EllipseRing(outer, inner, pen->GetColor());
  return true;
}

bool GdiContext::Rectangle(const GdiRect& bounds) {
  auto* bitmap = static_cast<GdiBitmap*>(GetSelected(GdiObject::Kind::kBitmap).get());
  const auto* pen = static_cast<const GdiPen*>(GetSelected(GdiObject::Kind::kPen).get());
  const auto* brush = static_cast<const GdiBrush*>(GetSelected(GdiObject::Kind::kBrush).get());
  if (!bitmap || !pen || !brush) return false;
  ShapeRasterizer raster(*bitmap);
  const int64_t width = pen->IsNull() ? 0 : pen->GetWidth();
  const int64_t outside = pen->GetStyle() == GdiPen::kInsideFrame ? 0 : (width - 1) / 2;
  // Same pen geometry as in Ellipse, so equal bounds and pens reach equally far out.
  const GdiRect outer = Deflate(bounds, -outside);
  const GdiRect inner = Deflate(outer, width);
  if (!brush->IsHollow()) raster.FillRect(width > 0 ? inner : bounds, brush->GetColor());
  if (width > 0) {
    const ColorRef color = pen->GetColor();
    // The outline is four bands: top and bottom at full width, then the sides between them. A pen
    // thicker than the shape crosses the sides of inner; min and max then stop each band at outer,
    // and the side bands become empty if top and bottom already meet.
    raster.FillRect(GdiRect{outer.left, outer.top, outer.right, std::min(inner.top, outer.bottom)}, color);
    raster.FillRect(GdiRect{outer.left, std::max(inner.bottom, outer.top), outer.right, outer.bottom}, color);
    raster.FillRect(GdiRect{outer.left, inner.top, std::min(inner.left, outer.right), inner.bottom}, color);
    raster.FillRect(GdiRect{std::max(inner.right, outer.left), inner.top, outer.right, inner.bottom}, color);
  }
  return true;
}

}  // namespace Platform
