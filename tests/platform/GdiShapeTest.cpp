/*
 * Checks bitmaps, object selection and shape drawing of the GDI layer by counting and probing
 * pixels. Each drawing test makes a Canvas, selects a pen or brush into its context, draws, and
 * looks straight into the bitmap's rows. Bitmaps start out all zero, so a zero pixel means that
 * nothing was drawn there. Colours are given with red in the low byte but stored with red in bits
 * 16 to 23, which is why brush 0x0000FF shows up as pixel 0x00FF0000.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/text/GdiBitmap.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiContext.h"
#include "platform/text/GdiPen.h"

namespace {

using namespace Platform;

constexpr uint32_t kWhite = 0x00FFFFFF;

// A context with a zeroed 32-bit bitmap selected into it. The bitmap pointer is kept beside the
// context so that tests can read the pixels it draws.
struct Canvas {
  std::unique_ptr<GdiContext> dc = GdiContext::CreateCompatible(nullptr);
  std::shared_ptr<GdiBitmap> bitmap;
  explicit Canvas(int width = 40, int height = 30) {
    bitmap = GdiBitmap::CreateDibSection(width, height, 32);
    dc->Select(bitmap);
  }
  // Passes the position on unchecked; callers keep it inside the bitmap.
  uint32_t At(int x, int y) const { return bitmap->Row(y)[x]; }
  // Compares whole 32-bit values, so a blended or differently coloured pixel is not counted.
  int Count(uint32_t pixel) const {
    int n = 0;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
      for (int x = 0; x < bitmap->GetWidth(); ++x) n += bitmap->Row(y)[x] == pixel;
    }
    return n;
  }
};

TEST(GdiBitmap, RefusesEmptyHugeAndNon32BitBitmaps) {
  EXPECT_FALSE(GdiBitmap::CreateDibSection(0, 10, 32));
  EXPECT_FALSE(GdiBitmap::CreateDibSection(10, -1, 32));
  EXPECT_FALSE(GdiBitmap::CreateDibSection(10, 10, 24));
  // At four bytes a pixel this would take 4,294,705,156 bytes, more than a signed 32-bit size can
  // hold.
  EXPECT_FALSE(GdiBitmap::CreateDibSection(32767, 32767, 32));
  auto bitmap = GdiBitmap::CreateDibSection(3, 2, 32);
  ASSERT_TRUE(bitmap);
  // Three pixels of four bytes each, with no padding.
  EXPECT_EQ(12, bitmap->GetPitch());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0u, bitmap->GetBits()[i]);
}

TEST(GdiContext, SelectReturnsThePreviousObjectOfTheSameKind) {
  Canvas canvas;
  auto brush = GdiBrush::CreateSolid(0x0000FF);
  // A new context already holds a stock brush. Select hands it back, and the caller can put it
  // back later.
  const GdiHandle stockBrush = canvas.dc->Select(brush);
  ASSERT_TRUE(stockBrush);
  EXPECT_EQ(GdiObject::Kind::kBrush, stockBrush->GetKind());
  EXPECT_EQ(brush, canvas.dc->GetSelected(GdiObject::Kind::kBrush));
  EXPECT_EQ(canvas.bitmap, canvas.dc->GetSelected(GdiObject::Kind::kBitmap));
  // Selecting null returns null and changes nothing: the next call still gets the brush back.
  EXPECT_FALSE(canvas.dc->Select(nullptr));
  EXPECT_EQ(brush, canvas.dc->Select(stockBrush));
  // A selected object outlives the creator's reference.
  std::weak_ptr<GdiBitmap> weak = canvas.bitmap;
  canvas.bitmap.reset();
  EXPECT_FALSE(weak.expired());
}

// The rectangle spans columns 2 to 6 and rows 3 and 4, so 5 x 2 = 10 pixels are set.
TEST(GdiContext, FillRectExcludesRightAndBottom) {
  Canvas canvas;
  EXPECT_TRUE(canvas.dc->FillRect(GdiRect{2, 3, 7, 5}, *GdiBrush::CreateSolid(0xFFFFFF)));
  EXPECT_EQ(10, canvas.Count(kWhite));
  EXPECT_EQ(kWhite, canvas.At(2, 3));
  EXPECT_EQ(kWhite, canvas.At(6, 4));
  EXPECT_EQ(0u, canvas.At(7, 4));
  EXPECT_EQ(0u, canvas.At(6, 5));
  // Rectangles reaching outside the bitmap are clipped.
  EXPECT_TRUE(
      canvas.dc->FillRect(GdiRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, *GdiBrush::CreateSolid(0xFFFFFF)));
  EXPECT_EQ(40 * 30, canvas.Count(kWhite));
}

// The line runs from x = 10 to 20 but sets only 10 to 19, ten pixels.
TEST(GdiContext, PolylineLeavesOutItsLastPoint) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kSolid, 1, 0xFFFFFF));
  const GdiPoint line[] = {{10, 10}, {20, 10}};
  EXPECT_TRUE(canvas.dc->Polyline(line));
  EXPECT_EQ(10, canvas.Count(kWhite));
  EXPECT_EQ(kWhite, canvas.At(10, 10));
  EXPECT_EQ(kWhite, canvas.At(19, 10));
  EXPECT_EQ(0u, canvas.At(20, 10));

  const GdiPoint one[] = {{1, 1}};
  // A single point makes no line and is refused.
  EXPECT_FALSE(canvas.dc->Polyline(one));
}

// A pen of width 5 reaches two pixels to either side of the path, here rows 13 to 17. At the end
// point (30, 15), the pixel (32, 15) is 2 away and inside the round cap, while (32, 13) is about
// 2.8 away and outside its radius of 2.5.
TEST(GdiContext, WidePensDrawRoundedStrokesAroundThePath) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kSolid, 5, 0xFFFFFF));
  const GdiPoint line[] = {{10, 15}, {30, 15}};
  EXPECT_TRUE(canvas.dc->Polyline(line));
  for (int y = 13; y <= 17; ++y) EXPECT_EQ(kWhite, canvas.At(20, y)) << y;
  EXPECT_EQ(0u, canvas.At(20, 12));
  EXPECT_EQ(0u, canvas.At(20, 18));
  EXPECT_EQ(kWhite, canvas.At(32, 15));  // the round end reaches past the point
  EXPECT_EQ(0u, canvas.At(32, 13));
}

// Right and bottom are exclusive, which leaves 10 columns and 5 rows. The frame takes 2 x 10 + 2 x
// 3 = 26 pixels and the inside 8 x 3 = 24.
TEST(GdiContext, RectangleIsOutlinedWithThePenAndFilledWithTheBrush) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kSolid, 1, 0xFFFFFF));
  canvas.dc->Select(GdiBrush::CreateSolid(0x0000FF));
  EXPECT_TRUE(canvas.dc->Rectangle(GdiRect{5, 5, 15, 10}));
  // A one-pixel frame on columns 5 and 14 and rows 5 and 9; red inside.
  EXPECT_EQ(2 * 10 + 2 * 3, canvas.Count(kWhite));
  EXPECT_EQ(8 * 3, canvas.Count(0x00FF0000));
  EXPECT_EQ(kWhite, canvas.At(14, 9));
  EXPECT_EQ(0u, canvas.At(15, 9));

  Canvas hollow;
  // With a null pen and a hollow brush the call still succeeds but sets no white pixel.
  hollow.dc->Select(GdiPen::Create(GdiPen::kNull, 1, 0xFFFFFF));
  hollow.dc->Select(GdiBrush::CreateHollow());
  EXPECT_TRUE(hollow.dc->Rectangle(GdiRect{5, 5, 15, 10}));
  EXPECT_EQ(0, hollow.Count(kWhite));
}

// The bounds are 20 x 14 pixels, and the two-pixel frame has to stay within them.
TEST(GdiContext, EllipseStaysInsideItsBoundsAndIsSymmetric) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kInsideFrame, 2, 0xFFFFFF));
  canvas.dc->Select(GdiBrush::CreateSolid(0x00FF00));
  EXPECT_TRUE(canvas.dc->Ellipse(GdiRect{4, 6, 24, 20}));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = canvas.At(x, y);
      if (x < 4 || x >= 24 || y < 6 || y >= 20) {
        EXPECT_EQ(0u, p) << x << "," << y;
      }
      // Mirror images across both axes of the bounds.
      if (x >= 4 && x < 24 && y >= 6 && y < 20) {
        // Columns 4 to 23 mirror as 27 - x, so 4 pairs with 23; rows 6 to 19 mirror as 25 - y.
        EXPECT_EQ(p, canvas.At(4 + 23 - x, y));
        EXPECT_EQ(p, canvas.At(x, 6 + 19 - y));
      }
    }
  }
  EXPECT_EQ(kWhite, canvas.At(4, 12));        // the frame on the left edge
  EXPECT_EQ(0x0000FF00u, canvas.At(14, 13));  // the fill in the middle
  EXPECT_EQ(0u, canvas.At(4, 6));             // the corner is outside
}

// The null pen leaves only the fill to count. The step from (0, 0) to (5, 5) and the closing line
// back cover the same path, so they cancel out and leave no seam between the rings.
TEST(GdiContext, PolygonFillsAlternateAreas) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kNull, 1, 0));
  canvas.dc->Select(GdiBrush::CreateSolid(0xFFFFFF));
  // A square with a square hole (an outer and an inner ring in one outline).
  const GdiPoint square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
  EXPECT_TRUE(canvas.dc->Polygon(square));
  EXPECT_EQ(kWhite, canvas.At(2, 10));
  EXPECT_EQ(0u, canvas.At(10, 10));
  // The 20 x 20 square less its 10 x 10 hole.
  EXPECT_EQ(400 - 100, canvas.Count(kWhite));
}

// Uses coordinates at the ends of the 32-bit range, where plain int differences would overflow. No
// point of the outline comes below y = -5, so nothing can show in the bitmap.
TEST(GdiContext, ShapesFarOutsideTheBitmapDrawNothingAndDoNotFail) {
  Canvas canvas;
  canvas.dc->Select(GdiPen::Create(GdiPen::kSolid, 3, 0xFFFFFF));
  const GdiPoint far[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, -5}};
  EXPECT_TRUE(canvas.dc->Polyline(far));
  EXPECT_TRUE(canvas.dc->Polygon(far));
  EXPECT_TRUE(canvas.dc->Ellipse(GdiRect{INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 10}));
  EXPECT_TRUE(canvas.dc->Rectangle(GdiRect{INT32_MAX - 5, 0, INT32_MAX, 10}));
  // The same line again with a thin pen, since only a wide one was tried above.
  canvas.dc->Select(GdiPen::Create(GdiPen::kSolid, 1, 0xFFFFFF));
  EXPECT_TRUE(canvas.dc->Polyline(far));
  EXPECT_EQ(0, canvas.Count(kWhite));
}

}  // namespace
