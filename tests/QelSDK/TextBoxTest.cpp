/*
 * Checks when a text box renders and what its picture contains. Setters only mark the box dirty,
 * and the next query or draw lays out and renders it once, which a counting subclass shows without
 * any real drawing. The Windows-style box is then tested on memory surfaces, where text pixels
 * stand on a magenta colour key and the surface height is the line count times the line height.
 * The last test repeats the keyed drawing on an SDL back buffer. Tests that read the rendered
 * surface query the layout first, so the picture is up to date.
 */
#include "QelSDK/src/text/TextBox.h"

#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/PixelFormat.h"
#include "QelSDK/src/text/WinDC.h"
#include "QelSDK/src/text/WinTextBox.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiFont.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using Qel::Color;
using Qel::Point;
using Qel::WinTextBox;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

// Counts renderings, to show when the box decides to render.
class CountingTextBox : public Qel::TextBox {
 public:
  // The device is null because no surface is made here: Render just counts and DoDraw ignores its
  // arguments.
  explicit CountingTextBox(std::u16string_view text) : TextBox(nullptr, "Arial", 14, 0, Color::White(), 0, 200, text) {}
  int renders = 0;

 protected:
  void DoUpdate() override { Render(); }
  int DoGetLineCount() override { return GetText().empty() ? 0 : 1; }
  int DoGetLineHeight() override { return 0; }
  int DoGetTextWidth() override { return 0; }
  void Render() override { ++renders; }
  int DoDraw(Qel::DrawingSurface*, const Qel::Rect*, const Point&) override { return 0; }
};

TEST(TextBox, RendersOnceForEachChangeThatAffectsThePicture) {
  CountingTextBox box(u"Hello");
  EXPECT_TRUE(box.IsDirty());
  box.GetLineCount();
  // The first query rendered the box and cleaned it, so the second one finds nothing to do.
  box.GetLineHeight();
  EXPECT_EQ(1, box.renders);

  // Setting a property to the value it already has must leave the box clean; the count stays at 1.
  box.SetWideText(u"Hello");  // the same text
  box.SetSize(14);            // the same size
  box.SetColor(Color(255, 255, 255, 255));
  box.SetFontName("Arial");
  box.GetLineCount();
  EXPECT_EQ(1, box.renders);

  // Any real change marks the box dirty, even if a later one restores the old text. Both changes
  // share one rendering, at the next query.
  box.SetWideText(u"Bye");
  box.SetWideText(u"Hello");
  box.GetLineCount();
  EXPECT_EQ(2, box.renders);

  // Alignment alone waits for another change.
  box.SetAlignment(2);
  box.GetLineCount();
  EXPECT_EQ(2, box.renders);
  EXPECT_EQ(2, box.GetAlignment());

  // Two renderings are counted so far and each step changes one property, so after step 0 there
  // must be 3 and after step 4 there must be 7. The first of them also takes in the waiting
  // alignment.
  for (int step = 0; step < 5; ++step) {
    switch (step) {
      case 0:
        box.SetFontName("courier");
        break;
      case 1:
        box.SetSize(20);
        break;
      case 2:
        box.SetStyle(1);
        break;
      case 3:
        box.SetColor(Color(0, 255, 255, 255));
        break;
      case 4:
        box.SetWidth(300);
        break;
    }
    EXPECT_TRUE(box.IsDirty()) << step;
    box.Draw(nullptr, nullptr, Point(0, 0));
    EXPECT_EQ(3 + step, box.renders);
  }
}

TEST(TextBox, AClearedTextStillRendersAfterAPropertyChange) {
  CountingTextBox box(u"Old caption");
  box.Update();
  ASSERT_EQ(1, box.renders);
  // Clearing the text is itself a change that needs rendering, because the old picture has to go.
  box.SetWideText(u"");
  box.SetSize(20);  // must not cancel the rendering of the empty text
  box.Update();
  EXPECT_EQ(2, box.renders);

  // Once the empty text is rendered, property changes leave the box clean.
  box.SetSize(22);
  box.SetFontName("courier");
  EXPECT_FALSE(box.IsDirty());
  box.GetLineCount();
  EXPECT_EQ(2, box.renders);
}

TEST(TextBox, Utf8TextIsConvertedStrictly) {
  CountingTextBox box(u"");
  // The bytes C3 A9 are the UTF-8 form of U+00E9, so two bytes become one UTF-16 unit.
  box.SetText("caf\xC3\xA9");
  EXPECT_EQ(u"caf\u00E9", box.GetText());
  // C0 80 is an overlong form of the zero character, which strict UTF-8 forbids. The conversion
  // ends there and keeps what came before, so "then" is lost as well.
  box.SetText("ok\xC0\x80then");
  EXPECT_EQ(u"ok", box.GetText());
}

class WinTextBoxTest : public ::testing::Test {
 protected:
  WinTextBoxTest() {
    MemorySurface::RegisterBlitFunctions();
    device_.Open(200, 100, Qel::PixelFormat::X8R8G8B8, false, nullptr);
  }
  ~WinTextBoxTest() override { MemorySurface::UnregisterBlitFunctions(); }

  std::unique_ptr<WinTextBox> Make(std::u16string_view text, int width = 160, int alignment = 0,
                                   const char* font = "Arial", int size = 14, int style = 0) {
    return std::make_unique<WinTextBox>(&device_, font, size, style, Color::White(), alignment, width, text);
  }
  // The box must have been rendered with a surface from a MemoryDisplayDevice: the pointer is
  // dereferenced unchecked, and the cast relies on the surface type.
  static const MemorySurface& Surface(const WinTextBox& box) {
    return static_cast<const MemorySurface&>(*box.GetRenderedSurface());
  }
  static int ArialHeight(int size) {
    Platform::LogFont font;
    // In GDI a negative height asks for the character height without internal leading. The metrics
    // then give the full cell height, which is what a line of the box takes up.
    font.height = -size;
    font.SetFaceName("Arial");
    Qel::WinDC dc;
    dc.CreateCompatible(nullptr);
    dc.GetHandle()->Select(Platform::GdiFont::Create(font));
    return dc.GetHandle()->GetTextMetrics()->height;
  }
  static bool SamePixels(const MemorySurface& a, const MemorySurface& b) {
    // The sizes are compared first, so the loops, which run over a, stay inside b too.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y) {
      for (int x = 0; x < a.GetWidth(); ++x) {
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
      }
    }
    return true;
  }

  MemoryDisplayDevice device_;
};

TEST_F(WinTextBoxTest, EmptyTextHasNoLinesAndDrawsNothing) {
  auto box = Make(u"");
  EXPECT_EQ(0, box->GetLineCount());
  EXPECT_EQ(0, box->GetLineHeight());
  EXPECT_EQ(0, box->GetTextWidth());
  EXPECT_EQ(0, box->GetTextHeight());
  EXPECT_EQ(0, box->Draw(device_.GetBackBuffer(), nullptr, Point(0, 0)));
  EXPECT_EQ(nullptr, box->GetRenderedSurface());
  // An empty text does not even ask the device for a surface.
  EXPECT_EQ(0, device_.created);
}

TEST_F(WinTextBoxTest, RendersTextPixelsInsideTheBoundsAndTheKeyElsewhere) {
  for (int alignment = 0; alignment < 3; ++alignment) {
    auto box = Make(u"Tuli swims to the reef and back again", 160, alignment);
    const int lines = box->GetLineCount();
    const int lineHeight = box->GetLineHeight();
    const int textWidth = box->GetTextWidth();
    ASSERT_GE(lines, 2);
    EXPECT_EQ(ArialHeight(14), lineHeight);
    EXPECT_LE(textWidth, 160);
    const MemorySurface& surface = Surface(*box);
    EXPECT_EQ(160, surface.GetWidth());
    EXPECT_EQ(lines * lineHeight, surface.GetHeight());
    EXPECT_EQ(Color::Magenta(), surface.GetColorKey());
    EXPECT_EQ(Qel::PixelFormat::X8R8G8B8, surface.GetPixelFormat());

    // Alignment 0 starts at the left edge, 1 centres and 2 ends at the right edge. For a text 100
    // wide in the box of 160 the left limits are 0, 30 and 60.
    const int left = alignment == 0 ? 0 : alignment == 1 ? (160 - textWidth) / 2 : 160 - textWidth;
    // Centring may round by half a pixel, so one more column is allowed: with a width of 101 the
    // left limit is 29, and a line starting at 30 would end one column later.
    const int right = alignment == 1 ? left + textWidth + 1 : left + textWidth;
    int ink = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
      for (int x = 0; x < surface.GetWidth(); ++x) {
        const Color c = surface.GetColor(x, y);
        // Key pixels are background, so what remains is ink, including edge pixels blended with
        // the key.
        if (c == Color::Magenta()) continue;
        ++ink;
        EXPECT_TRUE(x >= left && x < right) << "alignment " << alignment << " ink at " << x << "," << y;
      }
    }
    EXPECT_GT(ink, 100);
  }
}

TEST_F(WinTextBoxTest, DrawingLeavesTheKeyOutAndKeepsBlendedEdges) {
  auto box = Make(u"Sea", 80, 0, "Arial", 28);
  auto* back = device_.GetMemoryBackBuffer();
  // The black fill makes untouched pixels recognisable; a stray key pixel would show up as
  // magenta.
  back->Fill(0);
  EXPECT_EQ(0, box->Draw(back, nullptr, Point(10, 20)));
  bool white = false;
  bool blended = false;
  for (int y = 0; y < back->GetHeight(); ++y) {
    for (int x = 0; x < back->GetWidth(); ++x) {
      const Color c = back->GetColor(x, y);
      EXPECT_NE(Color::Magenta(), c);
      if (c == Color::Black()) continue;
      EXPECT_TRUE(x >= 10 && x < 10 + box->GetTextWidth() && y >= 20 && y < 20 + box->GetTextHeight());
      if (c == Color::White()) white = true;
      // GDI-style anti-aliasing blends the text colour with the magenta background.
      if (c != Color::White() && c.GetGreen() < c.GetRed()) blended = true;
    }
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(blended);
}

TEST_F(WinTextBoxTest, StyleBitZeroIsBoldItalicTheOtherBitsNothing) {
  auto plain = Make(u"Bubbles", 200, 0, "Arial", 14, 0);
  auto boldItalic = Make(u"Bubbles", 200, 0, "Arial", 14, 1);
  auto two = Make(u"Bubbles", 200, 0, "Arial", 14, 2);
  // Style 1 must change the picture and widen the text, while style 2 must give the same pixels as
  // style 0.
  EXPECT_GT(boldItalic->GetTextWidth(), plain->GetTextWidth());
  EXPECT_EQ(plain->GetTextWidth(), two->GetTextWidth());
  EXPECT_TRUE(SamePixels(Surface(*plain), Surface(*two)));
  EXPECT_FALSE(SamePixels(Surface(*plain), Surface(*boldItalic)));
}

TEST_F(WinTextBoxTest, FontNamesAreCutToTheirFirst31Bytes) {
  // Past byte 31 the name goes on with letters; cut, it is "Courier New" and blanks.
  const std::string longName = "Courier New" + std::string(20, ' ') + "Bold Sans";
  ASSERT_EQ(40u, longName.size());
  auto cut = Make(u"Pebble", 200, 0, longName.c_str(), 10);
  auto courier = Make(u"Pebble", 200, 0, "Courier New", 10);
  EXPECT_EQ(courier->GetTextWidth(), cut->GetTextWidth());
  EXPECT_TRUE(SamePixels(Surface(*courier), Surface(*cut)));
  // The cut applies to the name used to find the font; the box still returns the full name it was
  // given.
  EXPECT_EQ(longName, cut->GetFontName());
}

TEST_F(WinTextBoxTest, ClearingTheTextRemovesTheOldPicture) {
  auto box = Make(u"Old caption");
  ASSERT_EQ(1, box->GetLineCount());
  ASSERT_NE(nullptr, box->GetRenderedSurface());
  box->SetWideText(u"");
  // The size change after clearing must not stop the pending update, or the old surface would stay
  // and be drawn.
  box->SetSize(20);
  EXPECT_EQ(0, box->GetLineCount());
  EXPECT_EQ(nullptr, box->GetRenderedSurface());
  EXPECT_EQ(0, box->Draw(device_.GetBackBuffer(), nullptr, Point(0, 0)));
}

TEST_F(WinTextBoxTest, AFailedSurfaceDrawsNothingButKeepsTheLayout) {
  device_.FailCreations(2);
  auto box = Make(u"one\ntwo\nthree");
  // Lines and widths come from measuring the text and survive the failure. The line height is the
  // surface height divided by the lines, so it falls to 0.
  EXPECT_EQ(3, box->GetLineCount());
  EXPECT_GT(box->GetTextWidth(), 0);
  EXPECT_EQ(0, box->GetLineHeight());  // no surface to divide
  EXPECT_EQ(0, box->Draw(device_.GetBackBuffer(), nullptr, Point(0, 0)));

  // A width that no bitmap can have fails the same way.
  auto zero = Make(u"abc", 0);
  // No character fits into a width of 0, yet layout still has to advance, so each of the three
  // takes a line of its own.
  EXPECT_EQ(3, zero->GetLineCount());
  EXPECT_EQ(nullptr, zero->GetRenderedSurface());
}

// Texts far beyond any caption: a word longer than thousands of lines and a
// text of many thousand words lay out inside the width, and the picture is
// made or refused whole.
TEST_F(WinTextBoxTest, VeryLongTextsStayInsideTheWidth) {
  std::u16string word(50000, u'W');
  std::u16string words;
  for (int i = 0; i < 20000; ++i) words += u"fish ";
  // Pointers go into the list so that the long strings are not copied.
  for (const std::u16string* text : std::initializer_list<const std::u16string*>{&word, &words}) {
    auto box = Make(*text);
    const int lines = box->GetLineCount();
    EXPECT_GT(lines, 1000);
    EXPECT_LE(box->GetTextWidth(), 160);
    // A surface for thousands of lines may be refused, and both outcomes are accepted. If there is
    // one, it has to hold every line.
    if (const auto* surface = box->GetRenderedSurface()) {
      EXPECT_EQ(lines * box->GetLineHeight(), surface->GetHeight());
      EXPECT_LE(surface->GetWidth(), 160);
    }
    box->Draw(device_.GetBackBuffer(), nullptr, Point(0, 0));
  }
}

TEST_F(WinTextBoxTest, TheDebugTextRendersInCourier) {
  auto box = Make(u"", 800, 0, "courier", 10);
  // The colour is set while the text is still empty and must hold for the text that follows.
  box->SetColor(Color(0, 255, 255, 255));
  box->SetText("FPS: 60  node: title");
  EXPECT_EQ(1, box->GetLineCount());
  const MemorySurface& surface = Surface(*box);
  // The surface is as wide as the box, 800, although the text itself covers just 120 pixels.
  EXPECT_EQ(800, surface.GetWidth());
  EXPECT_EQ(box->GetLineHeight(), surface.GetHeight());
  // Courier stands in as a monospaced face: 20 characters of 6 pixels.
  EXPECT_EQ(20 * 6, box->GetTextWidth());
  int cyan = 0;
  for (int y = 0; y < surface.GetHeight(); ++y) {
    for (int x = 0; x < surface.GetWidth(); ++x) cyan += surface.GetColor(x, y) == Color(0, 255, 255, 255);
  }
  EXPECT_GT(cyan, 20);
}

TEST(WinTextBoxSdl, BlitsKeyedOntoTheSdlBackBuffer) {
  // SDL has to be switched to headless video before the device opens, so that the test needs no
  // screen.
  QelTest::UseHeadlessVideo();
  Qel::SDLDisplayDevice device;
  const int mode = 1;
  ASSERT_EQ(0, device.Open(320, 200, Qel::PixelFormat::X8R8G8B8, false, &mode));
  Qel::SDLSurface::RegisterBlitFunctions();
  // "^CR" switches the following word to red and "^C" returns to the box's own colour, so both
  // colours appear in one line.
  WinTextBox box(&device, "Arial", 14, 0, Color::White(), 1, 120, u"^CRRed^C and white");
  ASSERT_EQ(0, device.Clear(nullptr, Color::Black()));
  EXPECT_EQ(0, box.Draw(device.GetBackBuffer(), nullptr, Point(30, 40)));

  Qel::DrawingSurface* back = device.GetBackBuffer();
  int pitch = 0;
  auto* pixels = static_cast<const uint8_t*>(back->Lock(&pitch, Qel::DrawingSurface::LockRead));
  ASSERT_NE(nullptr, pixels);
  const Qel::PixelFormat format = back->GetPixelFormat();
  bool red = false;
  for (int y = 0; y < 200; ++y) {
    // The pitch is in bytes and may exceed 320 * 4, so the row address is computed on the byte
    // pointer before it is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < 320; ++x) {
      Color c;
      c.SetPixel(format, row[x]);
      if (c == Color::Black()) continue;
      EXPECT_NE(Color::Magenta(), c);
      // The box is 120 wide and drawn at (30, 40), so ink has to stay left of 150 and inside the
      // text height.
      EXPECT_TRUE(x >= 30 && x < 150 && y >= 40 && y < 40 + box.GetTextHeight()) << x << "," << y;
      // The red of the colour code is the dark one, 128, so fully covered pixels of the word "Red"
      // have exactly this value.
      if (c == Color(128, 0, 0, 255)) red = true;
    }
  }
  back->Unlock();
  EXPECT_TRUE(red);
  Qel::SDLSurface::UnregisterBlitFunctions();
}

}  // namespace
