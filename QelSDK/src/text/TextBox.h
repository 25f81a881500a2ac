#pragma once
// A string turned into a drawing surface that is blitted like any sprite image.
//
// The box holds the properties (font name, size, style, colour, alignment, wrap
// width, text) and renders lazily: a change that affects the picture marks it
// dirty, and the next query or draw renders it again.

#include <string>
#include <string_view>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/Color.h"

namespace Qel {

class DisplayDevice;
class DrawingSurface;

class TextBox {
 public:
  // Style bit 0: bold and italic together; the other bits are unused.
  static constexpr int kStyleBoldItalic = 1;

  // `device` makes the rendered surface and must outlive the box. `size` is the
  // character height in pixels.
  TextBox(DisplayDevice* device, std::string_view fontName, int size, int style, const Color& color, int alignment,
          int width, std::u16string_view text);
  virtual ~TextBox();
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

  // A changed value marks the box dirty when it has text; an equal value
  // changes nothing. While the text is empty nothing is drawn anyway, so the
  // box stays as it is.
  void SetFontName(std::string_view fontName);
  void SetSize(int size);
  void SetStyle(int style);
  void SetColor(const Color& color);
  void SetWidth(int width);
  // Takes effect at the next rendering that something else causes.
  void SetAlignment(int alignment) { alignment_ = alignment; }
  int GetAlignment() const { return alignment_; }

  // UTF-8 text, converted strictly (what precedes an illegal sequence is kept).
  void SetText(std::string_view text);
  // A text that differs from the stored one marks the box dirty.
  void SetWideText(std::u16string_view text);

  // Renders when dirty.
  void Update();
  int GetLineCount();
  int GetLineHeight();
  int GetTextHeight() { return GetLineHeight() * GetLineCount(); }
  // The width of the widest line.
  int GetTextWidth();
  // Draws the rendered text (or the part of it in `sourceArea`, null = all) with
  // its left-top at `at`; the status of the blit, 0 when there is nothing to draw.
  int Draw(DrawingSurface* destination, const Rect* sourceArea, const Point& at);

  DisplayDevice* GetDevice() const { return device_; }
  const std::string& GetFontName() const { return fontName_; }
  int GetSize() const { return size_; }
  int GetStyle() const { return style_; }
  const Color& GetColor() const { return color_; }
  int GetWidth() const { return width_; }
  const std::u16string& GetText() const { return text_; }
  bool IsDirty() const { return dirty_; }

 protected:
  virtual void DoUpdate() = 0;
  virtual int DoGetLineCount() = 0;
  virtual int DoGetLineHeight() = 0;
  virtual int DoGetTextWidth() = 0;
  virtual void Render() = 0;
  virtual int DoDraw(DrawingSurface* destination, const Rect* sourceArea, const Point& at) = 0;

 private:
  void PropertyChanged();

  DisplayDevice* device_;
  std::string fontName_;
  int size_;
  int style_;
  Color color_;
  int alignment_;
  int width_;
  std::u16string text_;
  bool dirty_ = true;
};

}  // namespace Qel
