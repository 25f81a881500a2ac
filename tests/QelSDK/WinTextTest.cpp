/*
 * Checks how WinText turns caret markup into plain text with runs of styles, wraps that text into
 * lines, and draws it. Expected widths and heights are not written as constants: Ruler measures
 * the same font in a context of its own, and the tests compare the layout with those measurements.
 * The drawing tests select a magenta bitmap into the fixture's context through Drawn, call Draw,
 * and look for pixels that changed. The fixture's context is shared by the text and by Drawn, so
 * each Drawn has to put the earlier bitmap back.
 */
#include "QelSDK/src/text/WinText.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "QelSDK/src/text/KeyboardCodePage.h"
#include "QelSDK/src/text/WinDC.h"
#include "platform/text/GdiBitmap.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiFont.h"

namespace {

using Qel::WinText;
using Runs = std::vector<WinText::Run>;
using Lines = std::vector<WinText::Line>;

// Magenta has equal red and blue, so the pixel value matches the 0xFF00FF given to the brush
// although the two formats order their bytes differently.
constexpr uint32_t kMagentaPixel = 0x00FF00FF;

Platform::LogFont Font(const char* face, int size, int weight = 400, bool italic = false) {
  Platform::LogFont font;
  // A negative height asks GDI for a character height rather than a cell height, so GetLineHeight
  // need not equal the size passed here.
  font.height = -size;
  font.weight = weight;
  font.italic = italic ? 1 : 0;
  font.charSet = static_cast<uint8_t>(Qel::GetKeyboardCharset());
  font.pitchAndFamily = 2;
  font.SetFaceName(face);
  return font;
}

// Measures characters the way the layout does, with a context of its own.
class Ruler {
 public:
  explicit Ruler(const Platform::LogFont& font) {
    dc_.CreateCompatible(nullptr);
    dc_.GetHandle()->Select(Platform::GdiFont::Create(font));
  }
  // Each character is measured by itself, so the width of a string is exactly the sum of its
  // parts, which the expected line widths rely on. Ruler does no code page conversion of its own:
  // for a character outside the page a test measures "?" instead.
  int Width(std::u16string_view text) const {
    int sum = 0;
    for (char16_t c : text) sum += dc_.GetHandle()->GetTextExtent(std::u16string_view(&c, 1))->cx;
    return sum;
  }
  int Height() const { return dc_.GetHandle()->GetTextMetrics()->height; }

 private:
  Qel::WinDC dc_;
};

class WinTextTest : public ::testing::Test {
 protected:
  WinTextTest() { dc_.CreateCompatible(nullptr); }

  // Font and alignment are set before the text, so they are in place when SetText runs; the tests
  // read the layout straight afterwards.
  std::unique_ptr<WinText> Make(int width, std::u16string_view text, int alignment = 0) {
    auto made = std::make_unique<WinText>(dc_.GetHandle(), width);
    made->SetFont(Font("Arial", 14));
    made->SetAlignment(alignment);
    made->SetText(text);
    return made;
  }

  Qel::WinDC dc_;
  Ruler arial_{Font("Arial", 14)};
};

TEST_F(WinTextTest, CaretMarkupMakesRunsOfStyles) {
  auto text = std::make_unique<WinText>(dc_.GetHandle(), 500);
  text->SetColor(0x123456);
  text->SetText(u"a^Bbc^Bd");
  EXPECT_EQ(u"abcd", text->GetText());
  // Run positions count characters of the text without its markup: "b" is character 1 and "d" is
  // character 3. The second ^B turns bold off, which leads back to style 0 rather than to a third
  // style.
  EXPECT_EQ((Runs{{0, 0}, {1, 1}, {3, 0}}), text->GetRuns());
  ASSERT_EQ(2u, text->GetStyles().size());
  EXPECT_EQ(700, text->GetStyles()[1].font.weight);
  EXPECT_EQ(0x123456u, text->GetStyles()[1].color);

  // Setting a text again starts from the default style alone.
  text->SetText(u"^CRred^C plain");
  EXPECT_EQ(u"red plain", text->GetText());
  EXPECT_EQ((Runs{{0, 1}, {3, 0}}), text->GetRuns());
  ASSERT_EQ(2u, text->GetStyles().size());
  EXPECT_EQ(WinText::kMarkupRed, text->GetStyles()[1].color);
  EXPECT_EQ(400, text->GetStyles()[1].font.weight);
}

TEST_F(WinTextTest, CaretCommandsAndTheirOddCases) {
  struct Case {
    std::u16string markup;
    std::u16string text;
    Platform::ColorRef firstColor;  // of the first character
    int firstWeight;
    bool firstItalic;
  };
  const Platform::ColorRef plain = 0x123456;
  // Commands work as switches and ignore case. Turning colour on consumes the next character,
  // whatever it is, as the colour letter, with white for an unknown one; turning it off consumes
  // nothing. That is why "^CR^C^Cab" leaves only "b": the second ^C switches off and the third
  // takes "a" as its letter. An unknown command such as ^Q loses its caret but keeps its letter.
  const Case cases[] = {
      {u"^Cxa", u"a", WinText::kMarkupYellow, 400, false},
      {u"^CZa", u"a", WinText::kMarkupWhite, 400, false},
      {u"^cba", u"a", WinText::kMarkupBlue, 400, false},
      {u"^CGa", u"a", WinText::kMarkupGreen, 400, false},
      {u"^Cya", u"a", WinText::kMarkupDarkYellow, 400, false},
      {u"^Qa", u"Qa", plain, 400, false},
      {u"100^", u"100", plain, 400, false},
      {u"^^ba", u"a", plain, 700, false},
      {u"^i^Ba", u"a", plain, 700, true},
      {u"^C^a", u"a", WinText::kMarkupWhite, 400, false},       // "^" picks the colour and is consumed
      {u"^CR^Ca", u"a", plain, 400, false},                     // on, then off again
      {u"^CR^C^Cab", u"b", WinText::kMarkupWhite, 400, false},  // on, off, on with "a"
      {u"a^C", u"a", plain, 400, false},
      {u"^", u"", plain, 400, false},
  };
  for (const Case& c : cases) {
    WinText text(dc_.GetHandle(), 500);
    text.SetColor(plain);
    text.SetText(c.markup);
    EXPECT_EQ(c.text, text.GetText());
    if (c.text.empty()) {
      EXPECT_TRUE(text.GetRuns().empty());
      EXPECT_EQ(0, text.GetLineCount());
      continue;
    }
    ASSERT_FALSE(text.GetRuns().empty());
    EXPECT_EQ(0, text.GetRuns()[0].first);
    // The first run starts at character 0, so its style is that of the first character. Run.style
    // is an index into GetStyles, where style 0 is the default.
    const WinText::Style& style = text.GetStyles()[static_cast<size_t>(text.GetRuns()[0].style)];
    EXPECT_EQ(c.firstColor, style.color);
    EXPECT_EQ(c.firstWeight, style.font.weight);
    EXPECT_EQ(c.firstItalic, style.font.italic != 0);
  }
}

TEST_F(WinTextTest, RunsReuseTheFirstEqualStyle) {
  auto text = Make(500, u"a^Bb^Ic^Id^Be^Cxf^Cg");
  EXPECT_EQ(u"abcdefg", text->GetText());
  // default, bold, bold italic, bold, default, yellow, default
  EXPECT_EQ((Runs{{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 3}, {6, 0}}), text->GetRuns());
  // Seven runs share four styles, numbered in the order in which they are first used.
  EXPECT_EQ(4u, text->GetStyles().size());
}

TEST_F(WinTextTest, WrapsAfterTheLastSpaceOnceTheWidthIsReached) {
  const int width = arial_.Width(u"one tw");
  auto text = Make(width, u"one two");
  // The sum reaches the width at "w", which is already too much: a line has to stay below the
  // width. The break goes back to the space at index 3, so the next line starts at 4, and the
  // space counts in neither line's width.
  EXPECT_EQ((Lines{{0, arial_.Width(u"one")}, {4, arial_.Width(u"two")}}), text->GetLines());
  EXPECT_EQ(2, text->GetLineCount());
  EXPECT_EQ(arial_.Height(), text->GetLineHeight());
  EXPECT_EQ(2 * arial_.Height(), text->GetTextHeight());
  EXPECT_EQ(arial_.Width(u"one"), text->GetWidestLine());

  // One pixel more and the line holds everything.
  auto wider = Make(arial_.Width(u"one two") + 1, u"one two");
  EXPECT_EQ((Lines{{0, arial_.Width(u"one two")}}), wider->GetLines());
}

TEST_F(WinTextTest, ASpaceThatReachesTheWidthEndsTheLine) {
  const int width = arial_.Width(u"one ");
  auto text = Make(width, u"one two");
  EXPECT_EQ((Lines{{0, arial_.Width(u"one")}, {4, arial_.Width(u"two")}}), text->GetLines());
}

TEST_F(WinTextTest, LongWordsBreakBetweenCharacters) {
  const int m = arial_.Width(u"m");
  // Two m fit below 2m + 1; the third reaches it and starts a new line.
  auto pairs = Make(2 * m + 1, u"mmmmm");
  // The lines start at characters 0, 2 and 4, and the fifth "m" is left alone on the last one.
  EXPECT_EQ((Lines{{0, 2 * m}, {2, 2 * m}, {4, m}}), pairs->GetLines());
  // A width that one character reaches: one character per line, never an empty one.
  for (int width : {m, 1, 0, -5}) {
    auto single = Make(width, u"mmm");
    EXPECT_EQ((Lines{{0, m}, {1, m}, {2, m}}), single->GetLines()) << width;
  }
  // A word after a space moves on whole, then breaks between its own characters.
  auto mixed = Make(2 * m + 1, u"m mmmm");
  // At index 2 the sum is two m and a space, which reaches 2m + 1, so the line breaks after the
  // space. The remaining four m then split into pairs starting at 2 and 4.
  EXPECT_EQ((Lines{{0, m}, {2, 2 * m}, {4, 2 * m}}), mixed->GetLines());
}

TEST_F(WinTextTest, LineBreaksMakeLinesWithoutWidth) {
  const int a = arial_.Width(u"a");
  const int b = arial_.Width(u"b");
  struct Case {
    std::u16string text;
    Lines lines;
  };
  const Case cases[] = {
      {u"a\r\nb", {{0, a}, {3, b}}},         {u"a\rb", {{0, a}, {2, b}}},  {u"a\nb", {{0, a}, {2, b}}},
      {u"a\n\nb", {{0, a}, {2, 0}, {3, b}}}, {u"a\r\n", {{0, a}, {3, 0}}}, {u"\n", {{0, 0}, {1, 0}}},
  };
  // A carriage return with its line feed counts as one break, while two line feeds make an empty
  // line between them. A break at the very end still opens a last line, whose start equals the
  // text length: 3 for "a\r\n".
  for (const Case& c : cases) {
    auto text = Make(500, c.text);
    EXPECT_EQ(c.lines, text->GetLines());
    // Break characters keep an entry too, so an index into the text is valid for the widths as
    // well.
    ASSERT_EQ(c.text.size(), text->GetCharWidths().size());
  }
  // The line feed skipped after a carriage return has no width of its own.
  EXPECT_EQ(0, Make(500, u"a\r\nb")->GetCharWidths()[2]);
}

// A style change placed between a carriage return and its line feed starts
// on the skipped line feed: it takes effect on the next character, and the
// runs after it still follow.
TEST_F(WinTextTest, ARunStartingOnASkippedLineFeedTakesEffectAfterIt) {
  Ruler bold(Font("Arial", 14, 700));
  auto text = Make(500, u"i\r^B\ni^Bi");
  // Without markup the text is "i", CR, LF, "i", "i", so the bold run begins at index 2, on the
  // line feed, and covers only the "i" at index 3.
  ASSERT_EQ((Runs{{0, 0}, {2, 1}, {4, 0}}), text->GetRuns());
  ASSERT_EQ(5u, text->GetCharWidths().size());
  EXPECT_EQ(bold.Width(u"i"), text->GetCharWidths()[3]);
  EXPECT_EQ(arial_.Width(u"i"), text->GetCharWidths()[4]);
  EXPECT_NE(text->GetCharWidths()[3], text->GetCharWidths()[4]);
  EXPECT_EQ((Lines{{0, arial_.Width(u"i")}, {3, bold.Width(u"i") + arial_.Width(u"i")}}), text->GetLines());
}

TEST_F(WinTextTest, EmptyTextHasNoLines) {
  auto text = Make(200, u"");
  EXPECT_EQ(0, text->GetLineCount());
  EXPECT_EQ(0, text->GetTextHeight());
  EXPECT_EQ(0, text->GetWidestLine());
  // The line height is zero although a font is set, so it cannot serve as the font's height until
  // there is text.
  EXPECT_EQ(0, text->GetLineHeight());
  text->Draw(Qel::Point(0, 0));  // draws nothing
}

TEST_F(WinTextTest, CharactersAreMeasuredInTheirRunsFontThroughTheCodePage) {
  Ruler bold(Font("Arial", 14, 700));
  auto text = Make(500, u"i^Bi^B\u0416\u20AC");
  EXPECT_EQ(arial_.Width(u"i"), text->GetCharWidths()[0]);
  EXPECT_EQ(bold.Width(u"i"), text->GetCharWidths()[1]);
  EXPECT_NE(text->GetCharWidths()[0], text->GetCharWidths()[1]);
  EXPECT_EQ(arial_.Width(u"?"), text->GetCharWidths()[2]);  // not in the code page
  EXPECT_EQ(arial_.Width(u"\u20AC"), text->GetCharWidths()[3]);
  // The sum equals the widest line only because all four characters fit on one line of 500.
  EXPECT_EQ(std::accumulate(text->GetCharWidths().begin(), text->GetCharWidths().end(), 0), text->GetWidestLine());
}

TEST_F(WinTextTest, TheLineHeightIsTheTallestFontUsed) {
  Ruler courier(Font("courier", 10));
  WinText text(dc_.GetHandle(), 500);
  text.SetFont(Font("courier", 10));
  text.SetText(u"x");
  EXPECT_EQ(courier.Height(), text.GetLineHeight());
  text.SetFont(Font("Arial", 14));
  text.SetText(u"x");
  EXPECT_EQ(arial_.Height(), text.GetLineHeight());
}

// Draws into a magenta bitmap and reports the columns and rows with ink.
class Drawn {
 public:
  // The context is not owned and must outlive this object. The bitmap that was selected before is
  // kept so that the destructor can select it again, which lets a test make one Drawn after
  // another on the same context.
  Drawn(Platform::GdiContext* dc, int width, int height) : dc_(dc) {
    bitmap_ = Platform::GdiBitmap::CreateDibSection(width, height, 32);
    previous_ = dc->Select(bitmap_);
    dc->FillRect(Platform::GdiRect{0, 0, width, height}, *Platform::GdiBrush::CreateSolid(0xFF00FF));
  }
  ~Drawn() { dc_->Select(previous_); }
  // Columns form the outer loop, so the first hit is the leftmost ink in the rows from top up to
  // but not including bottom. The result is -1 if nothing was drawn there.
  int FirstInkColumn(int top, int bottom) const {
    for (int x = 0; x < bitmap_->GetWidth(); ++x) {
      for (int y = top; y < bottom; ++y) {
        if (bitmap_->Row(y)[x] != kMagentaPixel) return x;
      }
    }
    return -1;
  }
  bool RowHasInk(int y) const {
    for (int x = 0; x < bitmap_->GetWidth(); ++x) {
      if (bitmap_->Row(y)[x] != kMagentaPixel) return true;
    }
    return false;
  }
  uint32_t At(int x, int y) const { return bitmap_->Row(y)[x]; }

 private:
  Platform::GdiContext* dc_;
  std::shared_ptr<Platform::GdiBitmap> bitmap_;
  Platform::GdiHandle previous_;
};

TEST_F(WinTextTest, AlignmentPlacesEachLineWithinTheWidth) {
  const int boxWidth = 201;
  const int lineWidth = arial_.Width(u"Hi");
  int left[3];
  for (int alignment = 0; alignment < 3; ++alignment) {
    auto text = Make(boxWidth, u"Hi", alignment);
    Drawn drawn(dc_.GetHandle(), 240, 30);
    text->Draw(Qel::Point(5, 3));
    left[alignment] = drawn.FirstInkColumn(0, 30);
  }
  // This also catches the -1 that stands for no ink, which would make the comparisons below
  // meaningless.
  ASSERT_GE(left[0], 5);
  // Comparing with left[0] cancels both the Draw offset of 5 and any gap between a glyph's origin
  // and its first ink. The spare width is halved by integer division, so an odd remainder rounds
  // down.
  EXPECT_EQ(left[0] + (boxWidth - lineWidth) / 2, left[1]);
  EXPECT_EQ(left[0] + boxWidth - lineWidth, left[2]);
}

TEST_F(WinTextTest, DrawPutsLinesOneLineHeightApartAndRestoresTheContext) {
  auto text = Make(500, u"^CRA^C\nB");
  auto* dc = dc_.GetHandle();
  // The colour and background mode are given recognisable values first, so the checks at the end
  // can tell a real restore from a reset to defaults.
  dc->SetTextColor(0x010203);
  dc->SetBkMode(Platform::GdiContext::kOpaque);
  const Platform::GdiHandle font = dc->GetSelected(Platform::GdiObject::Kind::kFont);
  const int h = text->GetLineHeight();
  Drawn drawn(dc, 100, 3 * h);
  text->Draw(Qel::Point(0, 0));
  bool red = false;
  bool white = false;
  for (int y = 0; y < 3 * h; ++y) {
    if (y >= 2 * h) {
      EXPECT_FALSE(drawn.RowHasInk(y)) << y;
    }
    // One pixel of the exact colour in the right band is enough. The pixel holds red in its high
    // byte, unlike a COLORREF, and "B" is white because Make sets no colour.
    for (int x = 0; x < 100; ++x) {
      if (drawn.At(x, y) == 0x00800000) red = red || y < h;       // the red "A" on the first line
      if (drawn.At(x, y) == 0x00FFFFFF) white = white || y >= h;  // the white "B" on the second
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(white);
  EXPECT_EQ(0x010203u, dc->GetTextColor());
  EXPECT_EQ(Platform::GdiContext::kOpaque, dc->GetBkMode());
  EXPECT_EQ(font, dc->GetSelected(Platform::GdiObject::Kind::kFont));
}

}  // namespace
