/*
 * Checks a scene node that shows a wrapped text one page of whole lines at a time. The node lays
 * its text out through a text box; the visible height divided by the line height gives the lines
 * per page, and the first shown line moves by whole pages. Content bounds follow from the lines
 * that remain on the page, so tests compare them after scrolling, resizing and changing the text.
 * The drawing tests compare or count pixels on a memory back buffer, which needs the blit
 * functions the fixture registers.
 */
#include "QelSDK/src/scene/StaticText.h"

#include <gtest/gtest.h>

#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneVisitor.h"
#include "QelSDK/src/text/WinTextBox.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using Qel::Box3;
using Qel::Color;
using Qel::Point;
using Qel::StaticText;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

class StaticTextTest : public ::testing::Test {
 protected:
  // The blit functions are registered for the length of one test and removed in the destructor, so
  // a test leaves no registration behind for the next one.
  StaticTextTest() {
    MemorySurface::RegisterBlitFunctions();
    device_.Open(320, 240, Qel::PixelFormat::X8R8G8B8, false, nullptr);
  }
  ~StaticTextTest() override { MemorySurface::UnregisterBlitFunctions(); }

  // Seven lines; the visible height holds two and a half of them.
  std::shared_ptr<StaticText> SevenLines() {
    // The height starts at 0 because the line height is known only once the text box exists; the
    // real visible height is set from it below.
    auto text = std::make_shared<StaticText>(&device_, 200, 0, "Arial", 14, 0, u"1\n2\n3\n4\n5\n6\n7");
    lineHeight_ = text->GetTextBox()->GetLineHeight();
    text->SetVisibleHeight(2 * lineHeight_ + lineHeight_ / 2);
    return text;
  }

  MemoryDisplayDevice device_;
  int lineHeight_ = 0;
};

TEST_F(StaticTextTest, PagesThroughSevenLinesTwoAtATime) {
  auto text = SevenLines();
  ASSERT_GT(lineHeight_, 0);
  EXPECT_EQ(7, text->GetLineCount());
  EXPECT_EQ(2, text->GetLinesPerPage());
  // Seven lines at two a page need four pages, the last of them holding a single line.
  EXPECT_EQ(4, text->GetPageCount());
  EXPECT_TRUE(text->IsAtTop());
  EXPECT_FALSE(text->IsAtBottom());
  // Whole lines only.
  EXPECT_EQ(Box3(0, 0, 0, 200, 2 * lineHeight_, 0), text->GetContentBounds());

  text->ScrollPages(-1);  // at the top already
  EXPECT_EQ(0, text->GetFirstLine());

  text->ScrollPages(1);
  EXPECT_EQ(2, text->GetFirstLine());
  EXPECT_FALSE(text->IsAtTop());

  text->ScrollPages(10);
  EXPECT_EQ(6, text->GetFirstLine());  // the last line
  EXPECT_TRUE(text->IsAtBottom());
  EXPECT_EQ(Box3(0, 0, 0, 200, lineHeight_, 0), text->GetContentBounds());
  text->ScrollPages(1);
  EXPECT_EQ(6, text->GetFirstLine());

  text->ScrollPages(-1);
  EXPECT_EQ(4, text->GetFirstLine());
  text->ScrollPages(-100);
  EXPECT_EQ(0, text->GetFirstLine());
  // The extreme counts must be clamped without overflow: the page count times two lines does not
  // fit in 32 bits.
  text->ScrollPages(INT32_MAX);
  EXPECT_EQ(6, text->GetFirstLine());
  text->ScrollPages(INT32_MIN);
  EXPECT_EQ(0, text->GetFirstLine());
}

TEST_F(StaticTextTest, ANewTextStartsAtItsFirstLine) {
  auto text = SevenLines();
  text->ScrollPages(2);
  ASSERT_EQ(4, text->GetFirstLine());
  text->SetText("one\ntwo");
  EXPECT_EQ(0, text->GetFirstLine());
  EXPECT_EQ(2, text->GetLineCount());
  text->ScrollPages(1);
  text->SetWideText(u"one\ntwo");  // the same text still returns to the top
  EXPECT_EQ(0, text->GetFirstLine());
}

TEST_F(StaticTextTest, AVisibleHeightBelowOneLineShowsNoPages) {
  auto text = SevenLines();
  // One pixel short of a line gives zero whole lines per page. Page count and scrolling must cope
  // with that zero instead of dividing by it.
  text->SetVisibleHeight(lineHeight_ - 1);
  EXPECT_EQ(0, text->GetLinesPerPage());
  EXPECT_EQ(0, text->GetPageCount());
  EXPECT_EQ(Box3(0, 0, 0, 200, 0, 0), text->GetContentBounds());
  text->ScrollPages(1);
  EXPECT_EQ(0, text->GetFirstLine());

  auto empty = std::make_shared<StaticText>(&device_, 100, 50, "Arial", 14, 0, u"");
  EXPECT_EQ(0, empty->GetLineCount());
  EXPECT_EQ(0, empty->GetPageCount());
  // With no lines there is nothing further down, so an empty text counts as being at the bottom.
  EXPECT_TRUE(empty->IsAtBottom());
  EXPECT_EQ(Box3(0, 0, 0, 100, 0, 0), empty->GetContentBounds());
}

// A scroll position past the text (the text took fewer lines after a wider
// wrap) or a negative visible height shows nothing: the content is 0 pixels
// high, never a box turned inside out.
TEST_F(StaticTextTest, TheContentHeightIsNeverNegative) {
  auto text = std::make_shared<StaticText>(&device_, 40, 0, "Arial", 14, 0, u"one two three four five six seven");
  const int lineHeight = text->GetTextBox()->GetLineHeight();
  ASSERT_GT(lineHeight, 0);
  text->SetVisibleHeight(2 * lineHeight);
  ASSERT_GE(text->GetLineCount(), 5);
  text->ScrollPages(10);
  ASSERT_GE(text->GetFirstLine(), 4);
  text->SetWidth(2000);  // one line now, the scroll position left where it was
  ASSERT_EQ(1, text->GetLineCount());
  // The text has one line while the first shown line is at least 4, so a plain subtraction would
  // give 1 - 4 = -3 lines.
  EXPECT_EQ(0, text->GetContentBounds().Height());
  EXPECT_EQ(2000, text->GetContentBounds().Width());

  auto negative = std::make_shared<StaticText>(&device_, 100, -30, "Arial", 14, 0, u"Bubbles");
  EXPECT_EQ(0, negative->GetContentBounds().Height());
}

// Each GetContentBounds call recomputes the bounds and clears the dirty flag, so the next
// IsBoundsDirty check speaks for the one setter before it. Without a bounds query in between, the
// check after SetAlignment would still see the flag from SetFontSize.
TEST_F(StaticTextTest, PropertyChangesRecomputeTheBoundsButAlignmentWaits) {
  auto text = std::make_shared<StaticText>(&device_, 200, 100, "Arial", 14, 0, u"Bubbles");
  EXPECT_EQ(200, text->GetContentBounds().Width());
  text->SetWidth(150);
  EXPECT_TRUE(text->IsBoundsDirty());
  EXPECT_EQ(150, text->GetContentBounds().Width());
  text->SetFontSize(28);
  EXPECT_TRUE(text->IsBoundsDirty());
  // The larger line still fits into the visible height of 100, so the content is exactly one line
  // high.
  EXPECT_EQ(text->GetTextBox()->GetLineHeight(), text->GetContentBounds().Height());
  text->SetAlignment(2);
  EXPECT_FALSE(text->IsBoundsDirty());
  EXPECT_EQ(2, text->GetTextBox()->GetAlignment());
  text->SetColor(Color(0, 255, 255, 255));
  EXPECT_TRUE(text->IsBoundsDirty());
  EXPECT_EQ(Color(0, 255, 255, 255), text->GetTextBox()->GetColor());
  EXPECT_EQ(Color::White(), StaticText(&device_, 10, 10, "x", 10, 0, u"").GetTextBox()->GetColor());
}

TEST_F(StaticTextTest, DrawsTheVisiblePageOfTheTextInTheScene) {
  auto text = SevenLines();
  Qel::Scene scene;
  text->SetName("caption");
  scene.GetWorld()->AddChild(text);
  text->SetPosition(Qel::Point3(10, 20, 0));
  text->ScrollPages(1);  // lines 3 and 4 show

  MemorySurface* back = device_.GetMemoryBackBuffer();
  back->Fill(0);
  scene.Draw(back, Box3(0, 0, 0, 320, 240, 0), Point(0, 0));

  // The drawn block is the third and fourth line of the rendered surface.
  const auto& rendered = static_cast<const MemorySurface&>(*text->GetTextBox()->GetRenderedSurface());
  int ink = 0;
  for (int y = 0; y < 2 * lineHeight_; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color source = rendered.GetColor(x, y + 2 * lineHeight_);
      const Color drawn = back->GetColor(10 + x, 20 + y);
      // Magenta is the colour key: those pixels are skipped by the blit and the black fill shows
      // through.
      if (source == Color::Magenta()) {
        EXPECT_EQ(Color::Black(), drawn);
      } else {
        EXPECT_EQ(source, drawn);
        ++ink;
      }
    }
  }
  // Guards against a rendering that is blank throughout, which would pass the comparison above
  // without showing a single text pixel.
  EXPECT_GT(ink, 0);
  // Nothing above or below the page.
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(Color::Black(), back->GetColor(x, 19));
    EXPECT_EQ(Color::Black(), back->GetColor(x, 20 + 2 * lineHeight_));
  }
}

TEST_F(StaticTextTest, TheApplicationsDebugTextRenders) {
  // As the shell makes it: 800 wide, 100 high, "courier" 10, cyan.
  auto debug = std::make_shared<StaticText>(&device_, 800, 100, "courier", 10, 0, u"");
  debug->SetColor(Color(0, 255, 255, 255));
  debug->SetText("FPS: 60\nNode: title");
  EXPECT_EQ(2, debug->GetLineCount());
  const int lineHeight = debug->GetTextBox()->GetLineHeight();
  EXPECT_GT(lineHeight, 0);
  EXPECT_EQ(Box3(0, 0, 0, 800, 2 * lineHeight, 0), debug->GetContentBounds());

  // The debug text is 800 wide and drawn at y = 500, beyond the fixture's 320 x 240 buffer, so it
  // gets a screen of its own.
  MemoryDisplayDevice screen;
  screen.Open(800, 600, Qel::PixelFormat::X8R8G8B8, false, nullptr);
  MemorySurface* back = screen.GetMemoryBackBuffer();
  back->Fill(0);
  debug->Draw(back, debug->GetContentBounds(), Point(0, 500));
  int cyan = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const Color c = back->GetColor(x, y);
      if (c == Color::Black()) continue;
      // The longer line, "Node: title", has 11 characters of 6 pixels, so no ink may lie at x = 66
      // or beyond, nor outside the two lines starting at row 500.
      EXPECT_TRUE(y >= 500 && y < 500 + 2 * lineHeight && x < 11 * 6) << x << "," << y;
      cyan += c == Color(0, 255, 255, 255);
    }
  }
  EXPECT_GT(cyan, 40);
}

// Traverse must reach the visitor's StaticText overload; the node needs no scene or parent for
// that.
TEST_F(StaticTextTest, VisitorsSeeAStaticText) {
  struct Counter : Qel::SceneVisitor {
    int texts = 0;
    void VisitStaticText(StaticText&) override { ++texts; }
  } counter;
  StaticText text(&device_, 100, 20, "courier", 10, 0, u"x");
  text.Traverse(counter);
  EXPECT_EQ(1, counter.texts);
}

}  // namespace
