/*
 * Shows a scrolled window onto a text box, with firstLine_ as the scroll state. The text box
 * measures and draws the text, while this class turns line counts and line height into pages, a
 * content box and the area to draw. Setters that can alter the box mark it dirty, and a new text
 * also returns to the first line.
 */
#include "QelSDK/src/scene/StaticText.h"

#include <algorithm>

#include "QelSDK/src/scene/SceneVisitor.h"
#include "QelSDK/src/text/WinTextBox.h"

namespace Qel {

StaticText::StaticText(DisplayDevice* device, int width, int visibleHeight, std::string_view fontName, int size,
                       int alignment, std::u16string_view text)
    : visibleHeight_(visibleHeight),
      textBox_(std::make_unique<WinTextBox>(device, fontName, size, 0, Color::White(), alignment, width, text)) {}

// Defined here because the unique_ptr needs the complete WinTextBox to delete it, and the header
// just declares that type.
StaticText::~StaticText() = default;

void StaticText::SetWidth(int width) {
  if (!textBox_) return;
  textBox_->SetWidth(width);
  SetBoundsDirty(true);
}

void StaticText::SetFontName(std::string_view fontName) {
  if (!textBox_) return;
  textBox_->SetFontName(fontName);
  SetBoundsDirty(true);
}

void StaticText::SetFontSize(int size) {
  if (!textBox_) return;
  textBox_->SetSize(size);
  SetBoundsDirty(true);
}

void StaticText::SetStyle(int style) {
  if (!textBox_) return;
  textBox_->SetStyle(style);
  SetBoundsDirty(true);
}

void StaticText::SetColor(const Color& color) {
  if (!textBox_) return;
  textBox_->SetColor(color);
  SetBoundsDirty(true);
}

void StaticText::SetAlignment(int alignment) {
  if (textBox_) textBox_->SetAlignment(alignment);
}

void StaticText::SetVisibleHeight(int visibleHeight) {
  visibleHeight_ = visibleHeight;
  SetBoundsDirty(true);
}

void StaticText::SetText(std::string_view text) {
  if (!textBox_) return;
  textBox_->SetText(text);
  ResetScroll();
}

void StaticText::SetWideText(std::u16string_view text) {
  if (!textBox_) return;
  textBox_->SetWideText(text);
  ResetScroll();
}

int StaticText::GetLineCount() { return textBox_ ? textBox_->GetLineCount() : 0; }

int StaticText::GetLinesPerPage() {
  if (!textBox_) return 0;
  const int lines = textBox_->GetLineCount();
  const int lineHeight = textBox_->GetLineHeight();
  if (lines <= 0 || lineHeight <= 0) return 0;
  // Division drops a partly visible line: a visible height of 50 with lines of 20 gives 2.
  return visibleHeight_ / lineHeight;
}

int StaticText::GetPageCount() {
  if (!textBox_) return 0;
  const int lines = textBox_->GetLineCount();
  const int perPage = GetLinesPerPage();
  if (lines < 1 || perPage < 1) return 0;
  // Rounds up so that a short last page counts: 7 lines at 3 per page give (7 + 2) / 3 = 3.
  return (lines + perPage - 1) / perPage;
}

void StaticText::ScrollPages(int pages) {
  if (!textBox_ || pages == 0) return;
  const int previous = firstLine_;
  const int64_t step = int64_t{pages} * GetLinesPerPage();
  if (pages < 0) {
    if (IsAtTop()) return;
    firstLine_ = static_cast<int>(std::max<int64_t>(firstLine_ + step, 0));
  } else {
    if (IsAtBottom()) return;
    const int64_t last = int64_t{textBox_->GetLineCount()} - 1;
    firstLine_ = static_cast<int>(std::clamp<int64_t>(firstLine_ + step, 0, std::max<int64_t>(last, 0)));
  }
  if (firstLine_ != previous) SetBoundsDirty(true);
}

void StaticText::ResetScroll() {
  firstLine_ = 0;
  SetBoundsDirty(true);
}

bool StaticText::IsAtBottom() {
  // Wide, so that a visible height below zero (lines per page below zero)
  // cannot overflow.
  return firstLine_ >= (int64_t{GetPageCount()} - 1) * GetLinesPerPage();
}

void StaticText::ComputeContentBounds(Box3& out) {
  if (!textBox_) {
    out = Box3();
    return;
  }
  const int lineHeight = textBox_->GetLineHeight();
  const int64_t remaining = int64_t{textBox_->GetTextHeight()} - int64_t{lineHeight} * firstLine_;
  int64_t height = std::min<int64_t>(remaining, visibleHeight_);
  if (lineHeight != 0) height = lineHeight * (height / lineHeight);
  // A scroll position beyond the text (left by a change of width or font) shows
  // nothing rather than a box turned inside out.
  height = std::max<int64_t>(height, 0);
  out = Box3(0, 0, 0, textBox_->GetWidth(), static_cast<int>(height), 0);
}

void StaticText::Accept(SceneVisitor& visitor) { visitor.VisitStaticText(*this); }

void StaticText::Draw(DrawingSurface* target, const Box3& clip, const Point& at) {
  if (!textBox_) return;
  const Point3& origin = GetOrigin();
  Rect area = clip.GetRect();
  area.left += origin.x;
  area.right += origin.x;
  const int down = textBox_->GetLineHeight() * firstLine_ + origin.y;
  area.top += down;
  area.bottom += down;
  textBox_->Draw(target, &area, at);
}

}  // namespace Qel
