#pragma once
// One block of rich text laid out and drawn on a device context.
//
// The text carries a small caret markup: "^B" toggles bold, "^I" italic, "^C"
// followed by a letter picks a colour (B blue, G green, R red, X yellow, Y dark
// yellow, anything else white) and a second "^C" returns to the default colour.
// Lines wrap at spaces within the wrap width (a word wider than the width breaks
// between characters), end at carriage returns and line feeds, and are drawn
// left-aligned, centred or right-aligned within the width. Every character is
// measured and drawn one at a time through the keyboard code page.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "platform/text/ColorRef.h"
#include "platform/text/GdiObject.h"
#include "platform/text/LogFont.h"

namespace Platform {
class GdiContext;
}

namespace Qel {

class WinText {
 public:
  // A font description and a text colour.
  struct Style {
    Platform::LogFont font;
    Platform::ColorRef color = 0xFFFFFF;
    friend bool operator==(const Style& a, const Style& b) { return a.font == b.font && a.color == b.color; }
  };
  // The characters from `first` on are drawn in styles[style].
  struct Run {
    int first = 0;
    int style = 0;
    friend bool operator==(const Run&, const Run&) = default;
  };
  struct Line {
    int first = 0;  // index of its first character
    int width = 0;  // pixels
    friend bool operator==(const Line&, const Line&) = default;
  };

  // Colours of the "^C" command.
  static constexpr Platform::ColorRef kMarkupBlue = 0xC80000;
  static constexpr Platform::ColorRef kMarkupGreen = 0x00C800;
  static constexpr Platform::ColorRef kMarkupRed = 0x000080;
  static constexpr Platform::ColorRef kMarkupYellow = 0x00FFFF;
  static constexpr Platform::ColorRef kMarkupDarkYellow = 0x00C8C8;
  static constexpr Platform::ColorRef kMarkupWhite = 0xFFFFFF;

  // `dc` is not owned and must outlive the text's use of it.
  WinText(Platform::GdiContext* dc, int width);
  virtual ~WinText();
  WinText(const WinText&) = delete;
  WinText& operator=(const WinText&) = delete;

  // Replaces the font of the default style.
  void SetFont(const Platform::LogFont& font);
  // Replaces the colour of the default style.
  void SetColor(Platform::ColorRef color);
  // 0 left, 1 centre, 2 right.
  void SetAlignment(int alignment);
  // Reads the markup and lays the text out.
  void SetText(std::u16string_view text);

  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  int GetTextHeight() const { return GetLineCount() * lineHeight_; }
  int GetWidestLine() const;
  // Draws every line with the left-top of the block at `at`, on a transparent
  // background.
  void Draw(const Point& at);

  // The layout, for those who measure it.
  const std::u16string& GetText() const { return text_; }
  const std::vector<Style>& GetStyles() const { return styles_; }
  const std::vector<Run>& GetRuns() const { return runs_; }
  const std::vector<int>& GetCharWidths() const { return charWidths_; }
  const std::vector<Line>& GetLines() const { return lines_; }
  int GetLineHeight() const { return lineHeight_; }

 private:
  void Parse(std::u16string_view markup);
  void Layout();
  std::vector<Platform::GdiHandle> CreateFonts() const;
  int AlignmentOffset(int lineWidth) const;

  Platform::GdiContext* dc_;
  int width_;
  int alignment_ = 0;
  std::u16string text_;
  std::vector<Style> styles_;
  std::vector<Run> runs_;
  std::vector<int> charWidths_;
  std::vector<Line> lines_;
  int lineHeight_ = 0;
};

}  // namespace Qel
