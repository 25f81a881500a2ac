#pragma once
// The text box rendered with the device-context text layer: the text and its
// caret markup are laid out by WinText into a 32-bit bitmap filled with magenta,
// which becomes a plain device surface keyed on magenta. Anti-aliased edge
// pixels, blended with the magenta background, are drawn; exact magenta is left
// out.

#include <memory>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/text/TextBox.h"

namespace Qel {

class WinTextBox : public TextBox {
 public:
  using TextBox::TextBox;
  ~WinTextBox() override;

  // The rendered surface (after an Update); null before the first rendering,
  // after a failed one, or for an empty text.
  const DrawingSurface* GetRenderedSurface() const { return rendered_.get(); }

 protected:
  void DoUpdate() override { Render(); }
  int DoGetLineCount() override { return lineCount_; }
  int DoGetLineHeight() override;
  int DoGetTextWidth() override { return textWidth_; }
  void Render() override;
  int DoDraw(DrawingSurface* destination, const Rect* sourceArea, const Point& at) override;

 private:
  std::unique_ptr<DrawingSurface> rendered_;
  int lineCount_ = 0;
  int textWidth_ = 0;
};

}  // namespace Qel
