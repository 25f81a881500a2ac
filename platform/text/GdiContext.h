#pragma once
// A memory device context: the drawing state (selected bitmap, font, brush and
// pen, text colour, background mode and colour, text alignment) over the bitmap
// selected into it. A fresh context holds a 1 x 1 bitmap, a default font, a white
// brush and a black one-pixel pen.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/text/ColorRef.h"
#include "platform/text/GdiObject.h"
#include "platform/text/GdiPoint.h"
#include "platform/text/GdiRect.h"
#include "platform/text/GdiSize.h"
#include "platform/text/TextMetrics.h"

namespace Platform {

class GdiBrush;

class GdiContext {
 public:
  // Background modes.
  static constexpr int kTransparent = 1;
  static constexpr int kOpaque = 2;
  // Text alignment flags: one horizontal and one vertical choice.
  static constexpr uint32_t kAlignLeft = 0;
  static constexpr uint32_t kAlignRight = 2;
  static constexpr uint32_t kAlignCenter = 6;
  static constexpr uint32_t kAlignTop = 0;
  static constexpr uint32_t kAlignBottom = 8;
  static constexpr uint32_t kAlignBaseline = 24;

  // A context compatible with another one; null means the screen. Memory
  // contexts need no display here, so this always succeeds.
  static std::unique_ptr<GdiContext> CreateCompatible(const GdiContext* other);

  GdiContext();
  GdiContext(const GdiContext&) = delete;
  GdiContext& operator=(const GdiContext&) = delete;

  // Selects an object in place of the one of its kind and returns that previous
  // one; null (and nothing changed) for a null object.
  GdiHandle Select(const GdiHandle& object);
  const GdiHandle& GetSelected(GdiObject::Kind kind) const;

  ColorRef SetTextColor(ColorRef color);
  ColorRef GetTextColor() const { return textColor_; }
  ColorRef SetBkColor(ColorRef color);
  ColorRef GetBkColor() const { return bkColor_; }
  // Returns the previous mode; 0 (and nothing changed) for an unknown one.
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }
  uint32_t SetTextAlign(uint32_t align);
  uint32_t GetTextAlign() const { return textAlign_; }

  // Metrics of the selected font; nothing when no installed font stands behind it.
  std::optional<TextMetrics> GetTextMetrics() const;
  // The advance of a text in the selected font and the font's cell height.
  std::optional<GdiSize> GetTextExtent(std::u16string_view text) const;
  // Draws a text at a reference point placed by the text alignment, in the text
  // colour; in opaque mode its cell is filled with the background colour first.
  bool TextOut(int32_t x, int32_t y, std::u16string_view text);

  // Fills [left, right) x [top, bottom) with a brush.
  bool FillRect(const GdiRect& area, const GdiBrush& brush);
  // Lines through the points with the selected pen; the last point is not drawn.
  bool Polyline(std::span<const GdiPoint> points);
  // A closed polygon: filled with the selected brush (alternate rule), outlined
  // with the selected pen.
  bool Polygon(std::span<const GdiPoint> points);
  // The ellipse inscribed in the bounds, filled and outlined.
  bool Ellipse(const GdiRect& bounds);
  // A rectangle filled and outlined; right and bottom are exclusive.
  bool Rectangle(const GdiRect& bounds);

 private:
  std::array<GdiHandle, 4> selected_;
  ColorRef textColor_ = 0x000000;
  ColorRef bkColor_ = 0xFFFFFF;
  int bkMode_ = kOpaque;
  uint32_t textAlign_ = kAlignLeft | kAlignTop;
};

}  // namespace Platform
