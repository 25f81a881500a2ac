/*
 * Checks the Qel wrappers around GDI: packing a colour as a COLORREF, creating and deleting
 * objects, and drawing through a device context into memory. Drawing depends on order: the context
 * is created first, then a bitmap and a pen are selected into it through WinSelection, and the
 * result is read straight from the bitmap's bits. Restoring a selection takes its object out of
 * the context again.
 */
#include <gtest/gtest.h>

#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/text/WinBrush.h"
#include "QelSDK/src/text/WinColorRef.h"
#include "QelSDK/src/text/WinDC.h"
#include "QelSDK/src/text/WinDibSection.h"
#include "QelSDK/src/text/WinPen.h"
#include "QelSDK/src/text/WinSelection.h"
#include "platform/text/GdiContext.h"

namespace {

using Qel::Color;
using Qel::Point;
using Qel::Rect;

TEST(WinColorRef, SwapsRedAndBlueAndDropsAlpha) {
  EXPECT_EQ(0x000000FFu, Qel::ToColorRef(Color(255, 0, 0, 255)));
  EXPECT_EQ(0x00FF00FFu, Qel::ToColorRef(Color::Magenta()));
  // COLORREF keeps red in the lowest byte, so 0x12, 0x34, 0x56 come out as 0x00563412, and the
  // alpha of 0x78 leaves the top byte zero.
  EXPECT_EQ(0x00563412u, Qel::ToColorRef(Color(0x12, 0x34, 0x56, 0x78)));
  // A colour packed in another format is packed again as A8R8G8B8 first.
  EXPECT_EQ(0x00FFFF00u, Qel::ToColorRef(Color(Qel::PixelFormat::R5G6B5, 0, 255, 255, 255)));
}

TEST(WinGdiObjects, OwnersDeleteAndReset) {
  Qel::WinBrush brush;
  EXPECT_FALSE(brush.Delete());
  ASSERT_TRUE(brush.CreateSolid(0x0000FF));
  EXPECT_TRUE(brush.Delete());
  EXPECT_FALSE(brush.GetHandle());

  Qel::WinDibSection dib;
  EXPECT_EQ(0, dib.GetWidth());
  EXPECT_EQ(nullptr, dib.GetBits());
  // A zero width is refused, and the same object can still be created afterwards.
  EXPECT_FALSE(dib.Create(nullptr, 0, 5, 32));
  ASSERT_TRUE(dib.Create(nullptr, 7, 5, 32));
  EXPECT_EQ(7, dib.GetWidth());
  EXPECT_EQ(5, dib.GetHeight());
  EXPECT_NE(nullptr, dib.GetBits());
}

TEST(WinDC, DrawsWithTheSelectedObjectsAndAnswersZeroWithoutAContext) {
  Qel::WinDC dc;
  const Point line[] = {{0, 0}, {4, 0}};
  Qel::WinBrush brush;
  brush.CreateSolid(0x00FF00);
  EXPECT_EQ(0, dc.Polyline(line, 2));
  EXPECT_EQ(0, dc.Rectangle(Rect(0, 0, 2, 2)));
  EXPECT_EQ(0, dc.Ellipse(Rect(0, 0, 2, 2)));
  EXPECT_EQ(0, dc.Polygon(line, 2));
  EXPECT_EQ(0, dc.FillRect(Rect(0, 0, 2, 2), brush));

  ASSERT_TRUE(dc.CreateCompatible(nullptr));
  Qel::WinDibSection dib;
  ASSERT_TRUE(dib.Create(dc.GetHandle(), 8, 4, 32));
  Qel::WinSelection bitmap;
  ASSERT_TRUE(bitmap.Select(dc.GetHandle(), dib));
  Qel::WinPen pen;
  ASSERT_TRUE(pen.Create(0, 1, 0xFFFFFF));
  Qel::WinSelection penSelection;
  ASSERT_TRUE(penSelection.Select(dc.GetHandle(), pen));

  EXPECT_EQ(1, dc.FillRect(Rect(0, 2, 8, 4), brush));
  EXPECT_EQ(1, dc.Polyline(line, 2));
  const auto* pixels = static_cast<const uint32_t*>(dib.GetBits());
  EXPECT_EQ(0x00FFFFFFu, pixels[3]);  // the line stops before its last point
  EXPECT_EQ(0u, pixels[4]);
  // At 32 bits a row is exactly 8 pixels with no padding, so row 2, column 5 is index 21, inside
  // the filled rows 2 and 3.
  EXPECT_EQ(0x0000FF00u, pixels[2 * 8 + 5]);

  penSelection.Restore();
  EXPECT_NE(pen.GetHandle(), dc.GetHandle()->GetSelected(Platform::GdiObject::Kind::kPen));
  bitmap.Restore();
  EXPECT_NE(dib.GetHandle(), dc.GetHandle()->GetSelected(Platform::GdiObject::Kind::kBitmap));

  Qel::WinSelection nothing;
  EXPECT_FALSE(nothing.Select(nullptr, pen));
  EXPECT_FALSE(nothing.Select(dc.GetHandle(), Platform::GdiHandle()));
}

}  // namespace
