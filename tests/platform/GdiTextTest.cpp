/*
 * Checks how font requests are resolved to files, measured and drawn. A LogFont goes into
 * GdiFont::Create, which finds a shared FontInstance holding the metrics and advances; a
 * GdiContext with that font selected then measures and draws text. Drawing tests fill a TextCanvas
 * with magenta and take the box of all changed pixels, which shows where text or its background
 * landed. The expected file names and pixel widths need the Liberation fonts to be installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/FontInstance.h"
#include "platform/text/FontResolver.h"
#include "platform/text/GdiBitmap.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiFont.h"
#include "platform/text/LogFont.h"

namespace {

using namespace Platform;

// Red and blue are equal here, so the value is the same as a colour argument and as a stored
// pixel.
constexpr uint32_t kMagentaPixel = 0x00FF00FF;

// The sign of height selects its meaning: negative asks for a character height, positive for a
// cell height. Fields not set here keep LogFont's defaults.
LogFont Font(const char* face, int height, int weight = 400, bool italic = false) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  font.italic = italic ? 1 : 0;
  font.SetFaceName(face);
  return font;
}

// Drops the folder, since fonts may be installed in different places. A missing result becomes
// "(none)", so a failed comparison prints something readable.
std::string FileName(const std::optional<FontFile>& file) {
  return file ? std::filesystem::path(file->path).filename().string() : std::string("(none)");
}

// The smallest rectangle holding every pixel that differs from `background`;
// empty (all zero) when there is none.
GdiRect Ink(const GdiBitmap& bitmap, uint32_t background) {
  // Starts inside out, with left and top at their largest and right and bottom at 0, so that the
  // first differing pixel sets all four sides. Right and bottom are exclusive.
  GdiRect ink{bitmap.GetWidth(), bitmap.GetHeight(), 0, 0};
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      if (bitmap.Row(y)[x] == background) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  // Any ink makes right at least 1, so 0 here means that no pixel differed.
  return ink.right == 0 ? GdiRect{} : ink;
}

// A context and bitmap like those of the shape tests, but filled with a known colour so that black
// text or a black cell can be told from the background.
struct TextCanvas {
  std::unique_ptr<GdiContext> dc = GdiContext::CreateCompatible(nullptr);
  std::shared_ptr<GdiBitmap> bitmap;
  TextCanvas(int width, int height, uint32_t fill = 0xFF00FF) {
    bitmap = GdiBitmap::CreateDibSection(width, height, 32);
    dc->Select(bitmap);
    dc->FillRect(GdiRect{0, 0, width, height}, *GdiBrush::CreateSolid(fill));
  }
};

// Faces match without regard to case, and an empty name falls back to the sans family. Each style
// has a real file of its own, so neither boldness nor slant may be synthesised.
TEST(FontResolver, MapsTheWindowsFacesToTheLiberationFiles) {
  struct Case {
    const char* face;
    bool bold;
    bool italic;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"ARIAL", true, false, "LiberationSans-Bold.ttf"},
      {"arial", true, true, "LiberationSans-BoldItalic.ttf"},
      {"courier", false, false, "LiberationMono-Regular.ttf"},
      {"Courier New", false, true, "LiberationMono-Italic.ttf"},
      {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
      {"", false, false, "LiberationSans-Regular.ttf"},
  };
  for (const Case& c : cases) {
    const auto file = FontResolver::Resolve(c.face, c.bold, c.italic);
    EXPECT_EQ(c.file, FileName(file)) << c.face;
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->syntheticBold);
    EXPECT_FALSE(file->syntheticItalic);
  }
  EXPECT_EQ("Liberation Mono", FontResolver::MappedFamily("Courier"));
  // MappedFamily gives an empty string for a face outside the mapping, whereas Resolve still finds
  // some font for it.
  EXPECT_EQ("", FontResolver::MappedFamily("Some Face Nobody Has"));
}

// Which file is found depends on the machine, so only its existence is checked.
TEST(FontResolver, AnyOtherFaceStillFindsAScalableFont) {
  const auto file = FontResolver::Resolve("Some Face Nobody Has", false, false);
  ASSERT_TRUE(file);
  EXPECT_TRUE(std::filesystem::exists(file->path));
}

// The name field keeps its last byte for the terminating zero, which leaves 31 of the 40
// characters given.
TEST(LogFont, FaceNamesAreCutTo31Bytes) {
  LogFont font;
  const std::string forty(40, 'x');
  font.SetFaceName(forty);
  EXPECT_EQ(std::string(31, 'x'), font.GetFaceName());
  EXPECT_EQ('\0', font.faceName.back());
  // The length of 10 is needed to carry the embedded zero into the string; the name must end
  // there.
  font.SetFaceName(std::string("Arial\0Bold", 10));
  EXPECT_EQ("Arial", font.GetFaceName());

  LogFont same;
  same.SetFaceName("Arial");
  // The first font held 31 characters before "Arial". Equality therefore also shows that leftovers
  // of a longer name do not count.
  EXPECT_TRUE(font == same);
  same.weight = 700;
  EXPECT_FALSE(font == same);
}

// Tries both signs for every size from 8 to 40. A negative height must give exactly that many
// pixels per em; a positive one must give a cell within one pixel of it, as fonts scale in whole
// pixels.
TEST(GdiFont, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
  for (int size = 8; size <= 40; ++size) {
    auto character = GdiFont::Create(Font("Arial", -size));
    ASSERT_TRUE(character->GetInstance()) << size;
    const TextMetrics& m = character->GetInstance()->GetMetrics();
    EXPECT_EQ(size, character->GetInstance()->GetPixelsPerEm());
    EXPECT_EQ(m.ascent + m.descent, m.height);
    // The character height is the cell height minus the internal leading.
    EXPECT_NEAR(size, m.height - m.internalLeading, 1) << size;

    auto cell = GdiFont::Create(Font("Arial", size));
    EXPECT_NEAR(size, cell->GetInstance()->GetMetrics().height, 1) << size;
  }
  // Arial at a character height of 14 pixels is 16 pixels high, 13 above the
  // baseline and 3 below, as on Windows.
  const TextMetrics arial14 = GdiFont::Create(Font("Arial", -14))->GetInstance()->GetMetrics();
  EXPECT_EQ(16, arial14.height);
  EXPECT_EQ(13, arial14.ascent);
  EXPECT_EQ(3, arial14.descent);
}

TEST(GdiFont, AdvanceWidthsMatchTheMetricCompatibleDesign) {
  // Liberation Sans has Arial's advance widths: at 14 pixels per em "a" is 8
  // pixels, "i" 3, "W" 13 and the space 4; Liberation Mono is 6 pixels a
  // character at 10.
  auto arial = GdiFont::Create(Font("Arial", -14))->GetInstance();
  EXPECT_EQ(8, arial->GetAdvance(U'a'));
  EXPECT_EQ(3, arial->GetAdvance(U'i'));
  EXPECT_EQ(13, arial->GetAdvance(U'W'));
  EXPECT_EQ(4, arial->GetAdvance(U' '));
  auto courier = GdiFont::Create(Font("courier", -10))->GetInstance();
  // Narrow, wide and blank characters alike must advance by 6.
  for (char32_t c : std::u32string(U"iW .m@")) EXPECT_EQ(6, courier->GetAdvance(c));
  // Bold is wider where the design is.
  auto bold = GdiFont::Create(Font("Arial", -14, 700))->GetInstance();
  // Uses a word full of narrow letters, which the bold design widens; characters such as "W" need
  // not differ.
  EXPECT_GT(bold->MeasureText(u"illustrious"), arial->MeasureText(u"illustrious"));
}

// Adding up the rounded advances one by one must give the measured width, so no kerning is
// applied. The height is that of the whole cell, whatever the letters.
TEST(GdiContext, TextExtentIsTheSumOfTheAdvances) {
  TextCanvas canvas(10, 10);
  canvas.dc->Select(GdiFont::Create(Font("Arial", -14)));
  const auto font = GdiFont::Create(Font("Arial", -14))->GetInstance();
  const auto extent = canvas.dc->GetTextExtent(u"Tuli swims");
  ASSERT_TRUE(extent);
  int sum = 0;
  for (char16_t c : std::u16string(u"Tuli swims")) sum += font->GetAdvance(c);
  EXPECT_EQ(sum, extent->cx);
  EXPECT_EQ(font->GetMetrics().height, extent->cy);
  // Empty text is a valid request with width 0, not a failure.
  EXPECT_EQ(0, canvas.dc->GetTextExtent(u"")->cx);
}

// Only the glyphs are painted in this mode, so the ink box must lie within the cell that starts at
// (20, 10) and has the measured width and height.
TEST(GdiContext, TransparentTextStaysInsideItsCell) {
  TextCanvas canvas(200, 40);
  canvas.dc->Select(GdiFont::Create(Font("Arial", -24)));
  canvas.dc->SetBkMode(GdiContext::kTransparent);
  canvas.dc->SetTextColor(0x00FFFF);  // yellow
  ASSERT_TRUE(canvas.dc->TextOut(20, 10, u"Hello"));
  const int width = canvas.dc->GetTextExtent(u"Hello")->cx;
  const int height = canvas.dc->GetTextMetrics()->height;

  const GdiRect ink = Ink(*canvas.bitmap, kMagentaPixel);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 20 + width);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 10 + height);
  // An empty or nearly empty drawing would pass the four bounds above; this requires ink over more
  // than half the width.
  EXPECT_GT(ink.right - ink.left, width / 2);
  // Fully covered pixels take the text colour with a top byte of 0; at a size the
  // font smooths, edge pixels are blended with the background.
  bool solid = false;
  bool blended = false;
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      const uint32_t p = canvas.bitmap->Row(y)[x];
      EXPECT_EQ(0u, p >> 24);
      // The text colour 0x00FFFF has red in its low byte, so yellow is stored as 0x00FFFF00.
      // Anything that is neither this nor the background counts as blended.
      if (p == 0x00FFFF00) solid = true;
      if (p != 0x00FFFF00 && p != kMagentaPixel) blended = true;
    }
  }
  EXPECT_TRUE(solid);
  EXPECT_TRUE(blended);
}

TEST(GdiContext, SmallTextIsDrawnCrispWhereTheFontAsksForIt) {
  // The default quality smooths as the font's grey-scale table says: body text of
  // 14 pixels is drawn without blended edges, as the game's captions were.
  TextCanvas canvas(120, 40);
  canvas.dc->Select(GdiFont::Create(Font("Arial", -14)));
  canvas.dc->SetBkMode(GdiContext::kTransparent);
  canvas.dc->SetTextColor(0x00FFFF);
  ASSERT_TRUE(canvas.dc->TextOut(4, 4, u"Hello"));
  const GdiRect ink = Ink(*canvas.bitmap, kMagentaPixel);
  // Without any ink the loops below would check nothing and the test would pass.
  ASSERT_GT(ink.right, ink.left);
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      const uint32_t p = canvas.bitmap->Row(y)[x];
      // Each pixel is either full text colour or untouched background, in contrast to the 24-pixel
      // text above.
      EXPECT_TRUE(p == 0x00FFFF00 || p == kMagentaPixel) << x << "," << y;
    }
  }
}

// The background mode is not set, so this relies on a new context being opaque. The whole cell is
// then painted and the ink box equals it exactly.
TEST(GdiContext, OpaqueTextFillsItsCellAndAlignmentMovesTheReference) {
  TextCanvas canvas(200, 60);
  canvas.dc->Select(GdiFont::Create(Font("courier", -10)));
  canvas.dc->SetBkColor(0x000000);
  const int width = canvas.dc->GetTextExtent(u"abc")->cx;
  const TextMetrics m = *canvas.dc->GetTextMetrics();

  canvas.dc->SetTextAlign(GdiContext::kAlignRight | GdiContext::kAlignBaseline);
  ASSERT_TRUE(canvas.dc->TextOut(150, 30, u"abc"));
  // The opaque cell: right edge at 150, baseline at 30.
  EXPECT_EQ(GdiRect({150 - width, 30 - m.ascent, 150, 30 + m.descent}), Ink(*canvas.bitmap, kMagentaPixel));

  TextCanvas centred(200, 60);
  centred.dc->Select(GdiFont::Create(Font("courier", -10)));
  centred.dc->SetBkColor(0x000000);
  centred.dc->SetTextAlign(GdiContext::kAlignCenter | GdiContext::kAlignBottom);
  centred.dc->TextOut(100, 40, u"abc");
  // Half the width is subtracted first and the full width added afterwards, which keeps an odd
  // width intact. For 18 pixels the cell runs from 91 to 109, and its bottom edge rests on y = 40.
  EXPECT_EQ(GdiRect({100 - width / 2, 40 - m.height, 100 - width / 2 + width, 40}),
            Ink(*centred.bitmap, kMagentaPixel));
}

// Drawing that is partly or wholly outside still reports success.
TEST(GdiContext, TextOutsideTheBitmapIsClipped) {
  TextCanvas canvas(30, 20);
  canvas.dc->Select(GdiFont::Create(Font("Arial", -14, 700, true)));
  canvas.dc->SetBkMode(GdiContext::kTransparent);
  // The sixteen positions mix slight overlaps of the 30 x 20 bitmap with the ends of the 32-bit
  // range, where adding an advance or an ascent in plain int would overflow.
  for (int32_t x : {INT32_MIN, -10, 25, INT32_MAX}) {
    for (int32_t y : {INT32_MIN, -8, 15, INT32_MAX}) EXPECT_TRUE(canvas.dc->TextOut(x, y, u"Wide wall of text"));
  }
  EXPECT_TRUE(canvas.dc->TextOut(0, 0, u"\xD83D\xDE00 \xD800 lone"));  // a pair and a lone surrogate
}

TEST(GdiContext, AFontWithoutInstalledFileMeasuresNothing) {
  TextCanvas canvas(10, 10);
  // Built directly with a null instance, the state of a font for which no file was found.
  const auto empty = std::make_shared<GdiFont>(Font("Nothing", -12), nullptr);
  // Such a font can be selected like any other; only measuring and drawing report failure.
  // Selecting the earlier font again returns it as usual.
  const GdiHandle previous = canvas.dc->Select(empty);
  EXPECT_TRUE(previous);
  EXPECT_FALSE(canvas.dc->GetTextMetrics());
  EXPECT_FALSE(canvas.dc->GetTextExtent(u"x"));
  EXPECT_FALSE(canvas.dc->TextOut(0, 0, u"x"));
  EXPECT_EQ(empty, canvas.dc->Select(previous));
}

// The face is compared without regard to case, so both requests lead to the same instance pointer.
// One pixel of height is enough to need another one.
TEST(GdiContext, FontsAskedAgainShareOneInstance) {
  auto a = GdiFont::Create(Font("Times New Roman", -20, 700));
  auto b = GdiFont::Create(Font("times new roman", -20, 700));
  EXPECT_EQ(a->GetInstance(), b->GetInstance());
  EXPECT_NE(a->GetInstance(), GdiFont::Create(Font("Times New Roman", -21, 700))->GetInstance());
}

}  // namespace
