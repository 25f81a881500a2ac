/*
 * Checks how PixelFormat derives bit counts and shifts from channel masks, how formats compare,
 * and what the predefined ones report.
 */
#include "QelSDK/src/surface/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

using Qel::PixelFormat;

TEST(PixelFormat, DerivesCountsAndShiftsFromMasks) {
  const PixelFormat argb(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  EXPECT_EQ(8, argb.GetRedBits());
  EXPECT_EQ(8, argb.GetGreenBits());
  EXPECT_EQ(8, argb.GetBlueBits());
  EXPECT_EQ(8, argb.GetAlphaBits());
  EXPECT_EQ(16, argb.GetRedShift());
  EXPECT_EQ(8, argb.GetGreenShift());
  EXPECT_EQ(0, argb.GetBlueShift());
  EXPECT_EQ(24, argb.GetAlphaShift());
  EXPECT_EQ(PixelFormat::A8R8G8B8, argb);

  // 0xF800 covers bits 11 to 15, giving 5 bits and shift 11; 0x7E0 covers bits 5 to 10, giving 6
  // bits and shift 5. An empty alpha mask gives 0 for both.
  const PixelFormat rgb565(16, 0xF800, 0x7E0, 0x1F, 0);
  EXPECT_EQ(5, rgb565.GetRedBits());
  EXPECT_EQ(6, rgb565.GetGreenBits());
  EXPECT_EQ(5, rgb565.GetBlueBits());
  EXPECT_EQ(0, rgb565.GetAlphaBits());
  EXPECT_EQ(11, rgb565.GetRedShift());
  EXPECT_EQ(5, rgb565.GetGreenShift());
  EXPECT_EQ(0, rgb565.GetAlphaShift());
  EXPECT_EQ(PixelFormat::R5G6B5, rgb565);
}

TEST(PixelFormat, ShiftOfWideMasksUsesTheirTop16Bits) {
  EXPECT_EQ(16, PixelFormat::ShiftOf(0xFFFFFFFFu));
  // Bits 4 to 19 are exactly 16, so the shift is the lowest bit. The next mask has 17 bits, 4 to
  // 20, and its shift moves up to 5 to keep the top 16.
  EXPECT_EQ(4, PixelFormat::ShiftOf(0x000FFFF0u));
  EXPECT_EQ(5, PixelFormat::ShiftOf(0x001FFFF0u));
  EXPECT_EQ(0, PixelFormat::ShiftOf(0));
}

TEST(PixelFormat, NamedFormatsAndTheirProperties) {
  EXPECT_FALSE(PixelFormat::None.IsIndexed());
  EXPECT_TRUE(PixelFormat::Indexed8.IsIndexed());
  EXPECT_FALSE(PixelFormat::R5G6B5.IsIndexed());
  EXPECT_TRUE(PixelFormat::A4R4G4B4.HasAlpha());
  EXPECT_FALSE(PixelFormat::X8R8G8B8.HasAlpha());
  // R8G8B8 counts as four bytes, and a format below one byte per pixel gives 0.
  EXPECT_EQ(4, PixelFormat::R8G8B8.GetBytesPerPixel());
  EXPECT_EQ(0, PixelFormat::Indexed4.GetBytesPerPixel());
  EXPECT_EQ(1, PixelFormat::Indexed8.GetBytesPerPixel());
  EXPECT_EQ(2, PixelFormat::X1R5G5B5.GetBytesPerPixel());
  EXPECT_EQ(0, PixelFormat::None.GetBytesPerPixel());
  EXPECT_NE(PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5);
  EXPECT_EQ("A4R4G4B4", PixelFormat::A4R4G4B4.Name());
  EXPECT_EQ("R5G6B5", PixelFormat(16, 0xF800, 0x7E0, 0x1F, 0).Name());
  EXPECT_EQ("Unknown", PixelFormat::Indexed8.Name());
}

}  // namespace
