#pragma once
// A block of wrapped text in a scene: a text box shown through a window of a
// fixed visible height, which scrolls a page (as many whole lines as fit) at a
// time. Text objects, closed captions (which page through long lines) and the
// debug overlay draw through it.

#include <memory>
#include <string>
#include <string_view>

#include "QelSDK/src/scene/SceneDrawable.h"
#include "QelSDK/src/surface/Color.h"

namespace Qel {

class DisplayDevice;
class WinTextBox;

class StaticText : public SceneDrawable {
 public:
  // The text box is made with style 0, the colour White and `width` as its wrap
  // width; `device` must outlive this object.
  StaticText(DisplayDevice* device, int width, int visibleHeight, std::string_view fontName, int size, int alignment,
             std::u16string_view text);
  ~StaticText() override;

  // Forwarded to the text box; the bounds are recomputed.
  void SetWidth(int width);
  void SetFontName(std::string_view fontName);
  void SetFontSize(int size);
  void SetStyle(int style);
  void SetColor(const Color& color);
  // Forwarded only: it shows at the text box's next rendering.
  void SetAlignment(int alignment);
  void SetVisibleHeight(int visibleHeight);
  int GetVisibleHeight() const { return visibleHeight_; }

  // A new text starts at its first line.
  void SetText(std::string_view text);
  void SetWideText(std::u16string_view text);

  int GetLineCount();
  // Whole lines in the visible height; 0 without lines.
  int GetLinesPerPage();
  // Pages of GetLinesPerPage lines, the last one possibly short; 0 without lines
  // or when not one whole line fits.
  int GetPageCount();
  // Moves the first line shown by whole pages, backwards for negative counts;
  // stops at the first line and at the last one.
  void ScrollPages(int pages);
  void ResetScroll();
  int GetFirstLine() const { return firstLine_; }
  bool IsAtTop() const { return firstLine_ == 0; }
  bool IsAtBottom();

  WinTextBox* GetTextBox() const { return textBox_.get(); }

  // (0, 0, 0) to (wrap width, the whole lines of the visible part, 0).
  void ComputeContentBounds(Box3& out) override;
  void Accept(SceneVisitor& visitor) override;
  void Draw(DrawingSurface* target, const Box3& clip, const Point& at) override;

 private:
  int visibleHeight_;
  int firstLine_ = 0;
  std::unique_ptr<WinTextBox> textBox_;
};

using StaticTextPtr = std::shared_ptr<StaticText>;

}  // namespace Qel
