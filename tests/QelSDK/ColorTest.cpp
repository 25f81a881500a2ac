/*
 * Checks how a colour moves between its four 8-bit channels and a packed pixel of a given format.
 * The colour keeps both forms, so some tests look at the channels, some at the pixel, and some
 * repack to force a new calculation. Comparison goes by the channels alone, and scaling between
 * channel widths rounds to the nearest step.
 */
#include "QelSDK/src/surface/Color.h"

#include <gtest/gtest.h>

namespace {

using Qel::Color;
using Qel::PixelFormat;

TEST(Color, PacksRoundingHalfUp) {
  // Green 128 becomes 128 * 63 / 255 = 31.6, rounded to 32, and 32 << 5 is 0x400; with full red
  // 0xF800 that makes 0xFC00.
  EXPECT_EQ(0xFC00u, Color(PixelFormat::R5G6B5, 255, 128, 0, 255).GetPixel());
  EXPECT_EQ(0x00FF00FFu, Color(255, 0, 255, 0).GetPixel());
  EXPECT_EQ(0x7C1Fu, Color(PixelFormat::A1R5G5B5, 255, 0, 255, 0).GetPixel());
  EXPECT_EQ(0x8F0Fu, Color(PixelFormat::A4R4G4B4, 255, 0, 255, 136).GetPixel());
  EXPECT_EQ(0u, Color(PixelFormat::Indexed8, 1, 2, 3, 4).GetPixel());
}

TEST(Color, UnpacksRoundingHalfUp) {
  Color c;
  c.SetPixel(PixelFormat::R5G6B5, 0xFC00);
  EXPECT_EQ(255, c.GetRed());
  // Green 32 of 63 comes back as 129.5, rounded up to 130, not the 128 it may have been packed
  // from.
  EXPECT_EQ(130, c.GetGreen());
  EXPECT_EQ(0, c.GetBlue());
  EXPECT_EQ(255, c.GetAlpha());
  EXPECT_EQ(0xFC00u, c.GetPixel());

  struct Case {
    PixelFormat format;
    uint32_t pixel;
    uint8_t alpha;
  };
  const Case cases[] = {
      {PixelFormat::X1R5G5B5, 0xFFFF, 255}, {PixelFormat::R5G6B5, 0x0000, 255},   {PixelFormat::A1R5G5B5, 0x7FFF, 0},
      {PixelFormat::A1R5G5B5, 0x8000, 255}, {PixelFormat::A4R4G4B4, 0x8000, 136},
  };
  for (const Case& k : cases) {
    c.SetPixel(k.format, k.pixel);
    EXPECT_EQ(k.alpha, c.GetAlpha()) << std::hex << k.pixel;
  }
  c.SetPixel(PixelFormat::Indexed8, 7);
  // Without channel masks all four channels read 0, alpha too, while the raw pixel 7 is kept.
  EXPECT_EQ(Color(0, 0, 0, 0), c);
  EXPECT_EQ(7u, c.GetPixel());
}

// A channel wider than 8 bits is packed from its top 8 bits; what the shift
// moved below the channel is masked off, so it never lands in its neighbour.
TEST(Color, WideChannelsStayInsideTheirMasks) {
  const PixelFormat tenBit(32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0);
  // Full red has to fill all ten bits; a plain 255 << 2 would stop at 0x3FC.
  EXPECT_EQ(0x3FF00000u, Color(tenBit, 255, 0, 0, 255).GetPixel());
  EXPECT_EQ(0x000FFC00u, Color(tenBit, 0, 255, 0, 255).GetPixel());
  Color red;
  red.SetPixel(tenBit, Color(tenBit, 255, 0, 0, 255).GetPixel());
  EXPECT_EQ(Color(255, 0, 0, 255), red);
}

TEST(Color, EveryNamedLayoutRoundTripsItsOwnPixels) {
  for (const PixelFormat& format :
       {PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5, PixelFormat::R5G6B5, PixelFormat::A4R4G4B4}) {
    for (uint32_t pixel = 0; pixel < 0x10000; ++pixel) {
      // This picks out X1R5G5B5 by its red shift of 10. Its top bit belongs to no channel and is
      // lost when packing, so pixels that set it cannot round-trip.
      if (!format.HasAlpha() && format.GetBitsPerPixel() == 16 && format.GetRedShift() == 10 && (pixel & 0x8000))
        continue;
      Color c;
      c.SetPixel(format, pixel);
      // SetPixel keeps the pixel it was given, so without packing again the comparison below would
      // prove nothing.
      c.Pack(format);
      ASSERT_EQ(pixel, c.GetPixel()) << format.Name();
    }
  }
}

TEST(Color, ComparesChannelsOnly) {
  EXPECT_NE(Color::Transparent(), Color::TransparentMagenta());
  EXPECT_EQ(Color(PixelFormat::R5G6B5, 1, 2, 3, 4), Color(1, 2, 3, 4));
  const Color converted = Color(10, 20, 30, 40).ConvertTo(PixelFormat::A4R4G4B4);
  EXPECT_EQ(Color(10, 20, 30, 40), converted);
  // Alpha 40 scales to 2 of 15, red 10 to 1, green 20 to 1 and blue 30 to 2. The channels stay at
  // full precision, which is why the line above still finds the colours equal.
  EXPECT_EQ(0x2112u, converted.GetPixel());
  EXPECT_EQ(Color(0x80FF8000u), Color(255, 128, 0, 128));
}

TEST(Color, NamedColoursKeepTheFormatOfTheirFirstRequest) {
  // This has to be the first request for black in the process. Had A8R8G8B8 come first, the pixel
  // below would be 0xFF000000.
  const Color& black = Color::Black(PixelFormat::R5G6B5);
  EXPECT_EQ(&black, &Color::Black(PixelFormat::A8R8G8B8));
  EXPECT_EQ(0x0000u, Color::Black(PixelFormat::A8R8G8B8).GetPixel());
  EXPECT_EQ(Color(255, 255, 255, 255), Color::White());
  EXPECT_EQ(Color(255, 0, 255, 255), Color::Magenta());
  EXPECT_EQ(Color(255, 0, 255, 0), Color::TransparentMagenta());
  EXPECT_EQ(Color(0, 0, 0, 0), Color::Transparent());
}

}  // namespace
