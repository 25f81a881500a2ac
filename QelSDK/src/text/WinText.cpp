/*
 * Turns text with caret commands into styled, wrapped lines and draws them on a device context.
 * SetText runs Parse, which splits the markup into plain text, distinct styles and runs that point
 * to them, then Layout, which measures each run's characters and fills the line list. Draw walks
 * the same runs and lines with the stored widths. Font and default colour belong before SetText,
 * because Parse copies them into the derived styles and Layout measures with the font; alignment
 * is read only while drawing.
 */
#include "QelSDK/src/text/WinText.h"

#include <algorithm>
#include <climits>

#include "QelSDK/src/text/KeyboardCodePage.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiFont.h"

namespace Qel {
namespace {

constexpr char16_t kCaret = u'^';
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kSpace = 32;

// Accepts both cases of an ASCII letter; the lower one lies 32 above the upper.
bool Is(char16_t c, char16_t upper) { return c == upper || c == upper + (u'a' - u'A'); }

Platform::ColorRef MarkupColor(char16_t c) {
  if (Is(c, u'B')) return WinText::kMarkupBlue;
  if (Is(c, u'G')) return WinText::kMarkupGreen;
  if (Is(c, u'R')) return WinText::kMarkupRed;
  if (Is(c, u'X')) return WinText::kMarkupYellow;
  if (Is(c, u'Y')) return WinText::kMarkupDarkYellow;
  // An unknown letter still counts as the colour letter and gives white.
  return WinText::kMarkupWhite;
}

int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Puts back what a layout or drawing pass changed on the context.
class ContextState {
 public:
  explicit ContextState(Platform::GdiContext* dc) : dc_(dc), align_(dc->GetTextAlign()), color_(dc->GetTextColor()) {}
  ~ContextState() {
    // Null when the pass selected no font, and then there is nothing to put back.
    if (font_) dc_->Select(font_);
    dc_->SetTextColor(color_);
    dc_->SetTextAlign(align_);
    if (bkMode_) dc_->SetBkMode(bkMode_);
  }
  ContextState(const ContextState&) = delete;
  ContextState& operator=(const ContextState&) = delete;

  void SelectFont(const Platform::GdiHandle& font) {
    Platform::GdiHandle previous = dc_->Select(font);
    // Only the first replaced font is the context's own; later ones belong to the pass.
    if (!font_) font_ = std::move(previous);
  }
  void SetBkMode(int mode) {
    const int previous = dc_->SetBkMode(mode);
    // Zero stands for "not changed yet", so again only the first previous mode is kept.
    if (!bkMode_) bkMode_ = previous;
  }

 private:
  Platform::GdiContext* dc_;
  uint32_t align_;
  Platform::ColorRef color_;
  Platform::GdiHandle font_;
  int bkMode_ = 0;
};

}  // namespace

WinText::WinText(Platform::GdiContext* dc, int width) : dc_(dc), width_(width) {
  Style style;
  style.font.weight = 400;
  style.font.charSet = static_cast<uint8_t>(GetKeyboardCharset());
  style.font.pitchAndFamily = 2;
  style.color = 0xFFFFFF;
  styles_.push_back(style);
  runs_.push_back(Run{0, 0});
}

WinText::~WinText() = default;

void WinText::SetFont(const Platform::LogFont& font) { styles_.front().font = font; }

void WinText::SetColor(Platform::ColorRef color) { styles_.front().color = color; }

void WinText::SetAlignment(int alignment) { alignment_ = alignment; }

void WinText::SetText(std::u16string_view text) {
  Parse(text);
  Layout();
}

int WinText::GetWidestLine() const {
  int widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

void WinText::Parse(std::u16string_view markup) {
  // Each text starts over from the default style alone.
  styles_.resize(1);
  runs_.clear();
  text_.clear();
  text_.reserve(markup.size());

  Style current = styles_.front();
  bool caretPending = false;
  bool colorOverride = false;
  bool styleChanged = true;
  for (size_t i = 0; i < markup.size(); ++i) {
    const char16_t c = markup[i];
    if (c == kCaret) {
      // A caret here is never text: several in a row act as one, and one at the end vanishes.
      caretPending = true;
      continue;
    }
    if (caretPending) {
      caretPending = false;
      if (Is(c, u'B')) {
        current.font.weight = current.font.weight == 700 ? 400 : 700;
        styleChanged = true;
        continue;
      }
      if (Is(c, u'I')) {
        current.font.italic = current.font.italic ? 0 : 1;
        styleChanged = true;
        continue;
      }
      if (Is(c, u'C')) {
        // Colours do not nest. In "^CRab^CGc" the first command takes R and colours "ab" red; the
        // second only returns to the default colour, so G is text.
        if (!colorOverride && i + 1 < markup.size()) {
          current.color = MarkupColor(markup[++i]);
          colorOverride = true;
        } else {
          current.color = styles_.front().color;
          colorOverride = false;
        }
        styleChanged = true;
        continue;
      }
      // Not a command: the caret is dropped and the character is text.
    }
    // A run is opened only when a character follows, so adjacent commands share one: "a^B^Ib"
    // gives runs at 0 and 1, the second bold and italic.
    if (styleChanged) {
      // Reusing an equal style keeps CreateFonts to one font per distinct style.
      auto found = std::find(styles_.begin(), styles_.end(), current);
      if (found == styles_.end()) found = styles_.insert(styles_.end(), current);
      runs_.push_back(Run{static_cast<int>(text_.size()), static_cast<int>(found - styles_.begin())});
      styleChanged = false;
    }
    text_.push_back(c);
  }
}

std::vector<Platform::GdiHandle> WinText::CreateFonts() const {
  std::vector<Platform::GdiHandle> fonts;
  fonts.reserve(styles_.size());
  // Same order as the styles, so a run's style number indexes both lists.
  for (const Style& style : styles_) fonts.push_back(Platform::GdiFont::Create(style.font));
  return fonts;
}

void WinText::Layout() {
  // The line feed of a CR LF pair is skipped below and keeps this zero.
  charWidths_.assign(text_.size(), 0);
  lines_.clear();
  lineHeight_ = 0;
  if (text_.empty() || !dc_) return;

  ContextState state(dc_);
  dc_->SetTextAlign(Platform::GdiContext::kAlignLeft | Platform::GdiContext::kAlignTop);
  const std::vector<Platform::GdiHandle> fonts = CreateFonts();

  lines_.push_back(Line{0, 0});
  int breakAt = 0;
  size_t run = 0;
  const int count = static_cast<int>(std::min<size_t>(text_.size(), INT_MAX));
  for (int i = 0; i < count; ++i) {
    // A run that starts on a skipped line feed takes effect on the next character.
    while (run < runs_.size() && runs_[run].first <= i) {
      state.SelectFont(fonts[static_cast<size_t>(runs_[run].style)]);
      dc_->SetTextColor(styles_[static_cast<size_t>(runs_[run].style)].color);
      // The tallest font used sets one height for the whole text.
      if (auto metrics = dc_->GetTextMetrics()) lineHeight_ = std::max(lineHeight_, metrics->height);
      ++run;
    }
    // Measures the character that Draw will show, which may be "?", so that widths and picture
    // agree.
    const char16_t shown = ThroughKeyboardCodePage(text_[static_cast<size_t>(i)]);
    if (auto extent = dc_->GetTextExtent(std::u16string_view(&shown, 1)))
      charWidths_[static_cast<size_t>(i)] = extent->cx;

    char16_t c = text_[static_cast<size_t>(i)];
    if (c == kCarriageReturn) {
      if (i + 1 < count && text_[static_cast<size_t>(i) + 1] == kLineFeed) ++i;
      c = kLineFeed;
    }
    if (c == kLineFeed) {
      // "ab", CR, LF, "cd" starts its second line at 4. A text that ends in a line end gets one
      // more, empty line.
      lines_.push_back(Line{i + 1, 0});
      breakAt = i + 1;
      continue;
    }
    if (c == kSpace) breakAt = i;
    // The reference may dangle after a push_back below, so the old line is shortened first.
    Line& line = lines_.back();
    line.width += charWidths_[static_cast<size_t>(i)];
    // A line has to stay narrower than the box; reaching the exact width already wraps.
    if (line.width < width_) continue;
    // Equality means that no space has been seen after the line's first character.
    if (breakAt == line.first) {
      // No space to break at: the character starts the next line, unless it is
      // the first of its line (a line never stays empty).
      if (i == line.first) continue;
      line.width -= charWidths_[static_cast<size_t>(i)];
      lines_.push_back(Line{i, charWidths_[static_cast<size_t>(i)]});
    } else {
      // Break after the space: it and what follows it leave this line.
      int moved = 0;
      // With 10-pixel characters and width 50, "ab cd" reaches 50 at d. Taking off the space, c
      // and d leaves 20, and the new line starts at c with 20. The space counts for neither line,
      // so it does not disturb centring.
      for (int k = breakAt; k <= i; ++k) line.width -= charWidths_[static_cast<size_t>(k)];
      for (int k = breakAt + 1; k <= i; ++k) moved += charWidths_[static_cast<size_t>(k)];
      lines_.push_back(Line{breakAt + 1, moved});
    }
    // Forgets the used space, or the next overflow would break there again.
    breakAt = lines_.back().first;
  }
}

int WinText::AlignmentOffset(int lineWidth) const {
  // For width 100 and a line of 40, 1 centres with 30, 2 aligns right with 60, and other values
  // stay left.
  switch (alignment_) {
    case 1:
      return (width_ - lineWidth) / 2;
    case 2:
      return width_ - lineWidth;
    default:
      return 0;
  }
}

void WinText::Draw(const Point& at) {
  const int x = at.x;
  const int y = at.y;
  if (text_.empty() || !dc_ || lines_.empty()) return;
  const std::vector<Platform::GdiHandle> fonts = CreateFonts();
  ContextState state(dc_);
  state.SetBkMode(Platform::GdiContext::kTransparent);
  dc_->SetTextAlign(Platform::GdiContext::kAlignLeft | Platform::GdiContext::kAlignTop);

  size_t run = 0;
  size_t line = 0;
  // The pen is kept in 64 bits and clamped only for the TextOut call.
  int64_t penX = x;
  int64_t penY = y;
  const size_t count = std::min(text_.size(), charWidths_.size());
  for (size_t i = 0; i < count; ++i) {
    while (run < runs_.size() && runs_[run].first <= static_cast<int64_t>(i)) {
      state.SelectFont(fonts[static_cast<size_t>(runs_[run].style)]);
      dc_->SetTextColor(styles_[static_cast<size_t>(runs_[run].style)].color);
      ++run;
    }
    // Entering a line sets the pen anew: at y 10 with height 16, the third line is drawn at 42.
    while (line < lines_.size() && lines_[line].first <= static_cast<int64_t>(i)) {
      penX = int64_t{x} + AlignmentOffset(lines_[line].width);
      penY = int64_t{y} + static_cast<int64_t>(line) * lineHeight_;
      ++line;
    }
    const char16_t c = text_[i];
    // Line ends are not drawn; the width they add no longer matters, as the next line resets the
    // pen.
    if (c != kCarriageReturn && c != kLineFeed) {
      const char16_t shown = ThroughKeyboardCodePage(c);
      dc_->TextOut(ClampToInt(penX), ClampToInt(penY), std::u16string_view(&shown, 1));
    }
    penX += charWidths_[i];
  }
}

}  // namespace Qel
