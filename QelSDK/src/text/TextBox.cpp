/*
 * Keeps the inputs of a text picture and delays rendering until the result is needed. A setter
 * that sees a new value stores it and raises the dirty flag. The line and width queries and Draw
 * go through Update first, which calls the derived class's Render while the flag is up, so the
 * Do... methods read a current picture. The flag starts raised, so the first query or draw
 * renders.
 */
#include "QelSDK/src/text/TextBox.h"

#include "QelSDK/src/text/Utf8ToWide.h"

namespace Qel {

TextBox::TextBox(DisplayDevice* device, std::string_view fontName, int size, int style, const Color& color,
                 int alignment, int width, std::u16string_view text)
    : device_(device),
      fontName_(fontName),
      size_(size),
      style_(style),
      color_(color),
      alignment_(alignment),
      width_(width),
      text_(text) {}

TextBox::~TextBox() = default;

void TextBox::PropertyChanged() {
  // An empty text leaves the box as it is: a box whose text was just cleared
  // must still render once, or its old picture would stay on screen.
  if (!text_.empty()) dirty_ = true;
}

void TextBox::SetFontName(std::string_view fontName) {
  if (fontName == fontName_) return;
  fontName_ = fontName;
  PropertyChanged();
}

void TextBox::SetSize(int size) {
  if (size == size_) return;
  size_ = size;
  PropertyChanged();
}

void TextBox::SetStyle(int style) {
  if (style == style_) return;
  style_ = style;
  PropertyChanged();
}

void TextBox::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  PropertyChanged();
}

void TextBox::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  PropertyChanged();
}

void TextBox::SetText(std::string_view text) {
  std::u16string wide;
  Utf8ToWide(text, wide);
  SetWideText(wide);
}

void TextBox::SetWideText(std::u16string_view text) {
  // Raises the flag directly instead of through PropertyChanged, which ignores empty texts:
  // clearing the text has to cause a rendering too.
  if (text == text_) return;
  text_ = text;
  dirty_ = true;
}

void TextBox::Update() {
  if (!dirty_) return;
  // The flag falls only after Render returns, so a rendering that throws is tried again.
  Render();
  dirty_ = false;
}

int TextBox::GetLineCount() {
  Update();
  return DoGetLineCount();
}

int TextBox::GetLineHeight() {
  Update();
  return DoGetLineHeight();
}

int TextBox::GetTextWidth() {
  Update();
  return DoGetTextWidth();
}

int TextBox::Draw(DrawingSurface* destination, const Rect* sourceArea, const Point& at) {
  Update();
  return DoDraw(destination, sourceArea, at);
}

}  // namespace Qel
