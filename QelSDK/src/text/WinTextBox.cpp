/*
 * Turns marked-up text into a device surface that can be blitted again and again without laying it
 * out anew. Render sets up a memory device context, lets WinText measure and draw into a bitmap,
 * and copies the pixels into rendered_. The line and width queries and DoDraw then use what the
 * last Render left behind.
 */
#include "QelSDK/src/text/WinTextBox.h"

#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/PixelFormat.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "QelSDK/src/text/KeyboardCodePage.h"
#include "QelSDK/src/text/WinBrush.h"
#include "QelSDK/src/text/WinColorRef.h"
#include "QelSDK/src/text/WinDC.h"
#include "QelSDK/src/text/WinDibSection.h"
#include "QelSDK/src/text/WinSelection.h"
#include "QelSDK/src/text/WinText.h"
#include "base/SaturatingMath.h"
#include "platform/text/LogFont.h"

namespace Qel {

WinTextBox::~WinTextBox() = default;

int WinTextBox::DoGetLineHeight() {
  // A failed rendering can leave a line count but no surface, so both are tested before dividing.
  // Three lines on a surface 48 pixels high give 16.
  if (!rendered_ || lineCount_ < 1) return 0;
  return rendered_->GetHeight() / lineCount_;
}

void WinTextBox::Render() {
  rendered_.reset();
  if (GetText().empty()) {
    lineCount_ = 0;
    textWidth_ = 0;
    return;
  }

  WinDC dc;
  if (!dc.CreateCompatible(nullptr)) return;

  const bool boldItalic = (GetStyle() & kStyleBoldItalic) != 0;
  Platform::LogFont font;
  // A negative height asks GDI for a character height instead of a cell height.
  font.height = SatNeg(GetSize());  // the size negated, held in the int range
  font.weight = boldItalic ? 700 : 400;
  font.italic = boldItalic ? 1 : 0;
  font.charSet = static_cast<uint8_t>(GetKeyboardCharset());
  font.pitchAndFamily = 2;          // variable pitch
  font.SetFaceName(GetFontName());  // the first 31 bytes

  WinText text(dc.GetHandle(), GetWidth());
  text.SetFont(font);
  text.SetColor(ToColorRef(GetColor()));
  text.SetAlignment(GetAlignment());
  text.SetText(GetText());
  lineCount_ = text.GetLineCount();
  textWidth_ = text.GetWidestLine();

  const int width = GetWidth();
  const int height = text.GetTextHeight();
  WinDibSection dib;
  if (!dib.Create(dc.GetHandle(), width, height, 32)) return;
  WinSelection selection;
  if (!selection.Select(dc.GetHandle(), dib)) return;

  WinBrush background;
  if (background.CreateSolid(ToColorRef(Color::Magenta()))) dc.FillRect(Rect(0, 0, width, height), background);
  text.Draw(Point(0, 0));

  if (DisplayDevice* device = GetDevice()) {
    // Rows of 32-bit pixels have no padding, so the pitch is four bytes times the width.
    rendered_ = device->CreateSurfaceFromPixels(dib.GetBits(), width, height, width * 4, PixelFormat::X8R8G8B8,
                                                SurfaceKind::Plain, Color::Transparent());
    if (rendered_) rendered_->SetColorKey(Color::Magenta());
  }
  selection.Restore();
}

int WinTextBox::DoDraw(DrawingSurface* destination, const Rect* sourceArea, const Point& at) {
  if (!rendered_) return 0;
  return rendered_->Blit(destination, sourceArea, at);
}

}  // namespace Qel
