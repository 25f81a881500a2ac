/*
 * Checks the conversion of pixel rectangles between formats against a slow reference formula and
 * against hand-worked values. The central test runs every ordered pair of eleven layouts through
 * both the wide and the portable kernels. Others cover row pitches of either sign, conversion in
 * place, indexed layouts and the arguments that must be refused. Pixels are moved through the low
 * bytes of 32-bit integers, so the helpers assume a little-endian machine.
 */
#include "QelSDK/src/surface/ConvertPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Qel::ConvertPixels;
using Qel::PixelFormat;
using Qel::PixelLayout;

// The conversion of one pixel written out plainly, as the reference.
uint32_t Reference(uint32_t p, const PixelLayout& s, const PixelLayout& d) {
  // Each channel is extracted, rescaled and placed on its own, so the order of the four calls
  // below does not matter.
  uint32_t out = 0;
  auto max = [](int bits) { return (1u << bits) - 1u; };
  auto place = [&](int sb, int ss, int db, int ds, bool alpha) {
    // A channel the destination lacks is dropped.
    if (db == 0) return;
    // A channel missing from the source reads as fully opaque for alpha and as 0 for a colour.
    if (sb == 0) {
      if (alpha) out |= max(db) << ds;
      return;
    }
    const uint32_t v = (p >> ss) & max(sb);
    // Adding half the divisor before dividing rounds to nearest, halves upwards. For v = 128 from
    // 8 to 6 bits this is (255 + 2 * 128 * 63) / 510 = 16383 / 510, so 32. With channels of at
    // most 8 bits the products stay far below 2^32.
    out |= ((max(sb) + 2 * v * max(db)) / (2 * max(sb))) << ds;
  };
  place(s.alphaBits, s.alphaShift, d.alphaBits, d.alphaShift, true);
  place(s.redBits, s.redShift, d.redBits, d.redShift, false);
  place(s.greenBits, s.greenShift, d.greenBits, d.greenShift, false);
  place(s.blueBits, s.blueShift, d.blueBits, d.blueShift, false);
  return out;
}

uint32_t ConvertOne(uint32_t pixel, const PixelFormat& from, const PixelFormat& to) {
  uint32_t in = pixel;
  // Filled with non-zero bits, so a cell that is never written does not pass for a zero result.
  uint32_t out = 0xDEADBEEF;
  EXPECT_TRUE(ConvertPixels(1, 1, &in, 4, from, &out, 4, to));
  const int bytes = to.GetBytesPerPixel();
  // Narrow formats write just the low bytes, and the rest of the fill pattern is masked off. The
  // 4-byte case is split off because shifting a 32-bit value by 32 is undefined.
  return bytes == 4 ? out : out & ((1u << (8 * bytes)) - 1u);
}

TEST(ConvertPixels, KnownValues) {
  EXPECT_EQ(0xFC00u, ConvertOne(0x80FF8000, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5));
  EXPECT_EQ(0x0000u, ConvertOne(0x00000000, PixelFormat::A8R8G8B8, PixelFormat::A4R4G4B4));
  // The source has no alpha channel, so its top byte of 0 is ignored and the result is opaque.
  EXPECT_EQ(0xFFFFu, ConvertOne(0x00FFFFFF, PixelFormat::X8R8G8B8, PixelFormat::A4R4G4B4));
  EXPECT_EQ(0xFF00FF00u, ConvertOne(0x07E0, PixelFormat::R5G6B5, PixelFormat::A8R8G8B8));
  EXPECT_EQ(0x12345678u, ConvertOne(0x12345678, PixelFormat::A8R8G8B8, PixelFormat::A8R8G8B8));
  // Three bytes are written, so the source's alpha 0x12 is gone.
  EXPECT_EQ(0x00345678u, ConvertOne(0x12345678, PixelFormat::A8R8G8B8, PixelFormat::R8G8B8));
}

const PixelFormat kNamed[] = {PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::R8G8B8,  PixelFormat::R5G6B5,
                              PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5, PixelFormat::A4R4G4B4};

// Layouts no named kernel serves, taking the table path.
const PixelFormat kOther[] = {
    PixelFormat(8, 0xE0, 0x1C, 0x03, 0),                              // R3G3B2
    PixelFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000),  // A8B8G8R8
    PixelFormat(16, 0x001F, 0x07E0, 0xF800, 0),                       // B5G6R5
    PixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0),                       // X4R4G4B4
};

// The kernel choice is a process-wide switch. TearDown turns the wide kernels back on whichever
// value was tested, so the tests outside this group do not inherit the portable ones.
class EveryKernel : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { Qel::UseWideConversionKernels(GetParam()); }
  void TearDown() override { Qel::UseWideConversionKernels(true); }
};

INSTANTIATE_TEST_SUITE_P(ConvertPixels, EveryKernel, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& kernel) {
                           return kernel.param ? "wide" : "portable";
                         });

TEST_P(EveryKernel, EveryLayoutPairMatchesTheFormula) {
  std::vector<PixelFormat> formats(std::begin(kNamed), std::end(kNamed));
  formats.insert(formats.end(), std::begin(kOther), std::end(kOther));
  // The fixed seed gives the same sample on each run, so a mismatch can be reproduced.
  std::mt19937 random(7);
  for (const PixelFormat& from : formats) {
    const int inBytes = from.GetBytesPerPixel();
    // Every value of 8- and 16-bit cells, a random sample of 32-bit ones.
    const size_t count = inBytes == 4 ? 20000 : size_t{1} << (8 * inBytes);
    std::vector<uint32_t> values(count);
    // For narrow cells the index itself is the pixel. A 3-byte source takes this way too and runs
    // through 2^24 = 16777216 values for each destination.
    for (size_t i = 0; i < count; ++i) values[i] = inBytes == 4 ? random() : static_cast<uint32_t>(i);
    std::vector<uint8_t> in(count * static_cast<size_t>(inBytes));
    for (size_t i = 0; i < count; ++i)
      std::memcpy(&in[i * static_cast<size_t>(inBytes)], &values[i], static_cast<size_t>(inBytes));
    for (const PixelFormat& to : formats) {
      const int outBytes = to.GetBytesPerPixel();
      std::vector<uint8_t> out(count * static_cast<size_t>(outBytes));
      // All values form a single row, so the whole buffer length serves as the pitch.
      ASSERT_TRUE(ConvertPixels(static_cast<int>(count), 1, in.data(), static_cast<int>(in.size()), from, out.data(),
                                static_cast<int>(out.size()), to));
      for (size_t i = 0; i < count; ++i) {
        // Cleared first, because the copy below fills only the destination's bytes.
        uint32_t got = 0;
        std::memcpy(&got, &out[i * static_cast<size_t>(outBytes)], static_cast<size_t>(outBytes));
        // The reference works from the 32-bit value, not from the buffer, so a wrong read shows as
        // well as a wrong write.
        const uint32_t want = Reference(values[i], PixelLayout::From(from), PixelLayout::From(to));
        ASSERT_EQ(want, got) << from.Name() << " -> " << to.Name() << " bits " << from.GetBitsPerPixel() << "/"
                             << to.GetBitsPerPixel() << " pixel " << std::hex << values[i];
      }
    }
  }
}

TEST(ConvertPixels, RowsFollowTheirPitchesAndPaddingIsNotRead) {
  // 3 by 2, source rows of 16 bytes (4 of padding), destination rows packed.
  std::vector<uint32_t> source(8, 0);
  source[0] = 0xFFFF0000;
  source[1] = 0xFF00FF00;
  source[2] = 0xFF0000FF;
  source[3] = 0xFFFFFFFF;  // padding
  source[4] = 0xFFFFFFFF;
  source[5] = 0xFF000000;
  source[6] = 0xFFFF0000;
  source[7] = 0x12345678;  // padding
  // The seventh cell is a guard behind the six pixels written; it has to keep 0xABCD.
  uint16_t out[7];
  std::fill(std::begin(out), std::end(out), 0xABCD);
  ASSERT_TRUE(ConvertPixels(3, 2, source.data(), 16, PixelFormat::A8R8G8B8, out, 6, PixelFormat::R5G6B5));
  // Had the padding been read as a pixel, everything after it would shift by one and out[4] would
  // be 0xFFFF instead of 0.
  const uint16_t want[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0xF800, 0xABCD};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(want[i], out[i]) << i;
}

// A negative pitch walks the rows upwards from the row it is given.
TEST(ConvertPixels, NegativePitchesWalkTheRowsUpwards) {
  // Three rows of two pixels, bottom-up: the first row to convert is the last in memory.
  const uint32_t source[6] = {0xFF0000FF, 0xFF000000, 0xFF00FF00, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00};
  uint16_t out[6] = {};
  // The source pointer is the start of the last row and -8 steps back one row of two 4-byte
  // pixels. The destination runs downwards, so the picture is flipped.
  ASSERT_TRUE(ConvertPixels(2, 3, source + 4, -8, PixelFormat::A8R8G8B8, out, 4, PixelFormat::R5G6B5));
  const uint16_t want[] = {0xF800, 0x07E0, 0x07E0, 0xFFFF, 0x001F, 0x0000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(want[i], out[i]) << i;

  // Both ways up, and in place.
  uint32_t pixels[4] = {0x80FF0000, 0x8000FF00, 0x800000FF, 0x80FFFFFF};
  ASSERT_TRUE(ConvertPixels(2, 2, pixels + 2, -8, PixelFormat::A8R8G8B8, pixels + 2, -8, PixelFormat::X8R8G8B8));
  // X8R8G8B8 has no alpha, and its spare top byte is written as 0 rather than left at 0x80.
  EXPECT_EQ(0x00FF0000u, pixels[0]);
  EXPECT_EQ(0x00FFFFFFu, pixels[3]);
  uint32_t upside[4] = {};
  ASSERT_TRUE(ConvertPixels(2, 2, pixels, 8, PixelFormat::X8R8G8B8, upside + 2, -8, PixelFormat::A8R8G8B8));
  // The destination starts at its second row, so source row 0 ends up at upside[2] and row 1 at
  // upside[0].
  EXPECT_EQ(0xFF0000FFu, upside[0]);
  EXPECT_EQ(0xFFFF0000u, upside[2]);
}

// A layout without colour channels (an indexed one) reads as black and
// writes only its cell: an indexed source gives opaque black, an indexed
// destination zeros.
TEST(ConvertPixels, IndexedLayoutsConvertAsBlack) {
  const uint8_t indices[4] = {0, 7, 128, 255};
  uint32_t argb[4] = {1, 2, 3, 4};
  ASSERT_TRUE(ConvertPixels(4, 1, indices, 4, PixelFormat::Indexed8, argb, 16, PixelFormat::A8R8G8B8));
  for (uint32_t pixel : argb) EXPECT_EQ(0xFF000000u, pixel);
  uint16_t r5g6b5[2] = {};
  ASSERT_TRUE(ConvertPixels(2, 1, indices, 2, PixelFormat::Indexed8, r5g6b5, 4, PixelFormat::R5G6B5));
  EXPECT_EQ(0, r5g6b5[0]);
  // Starts non-zero, so the zeros below must have been written.
  uint8_t back[2] = {9, 9};
  const uint16_t colours[2] = {0xFFFF, 0x1234};
  ASSERT_TRUE(ConvertPixels(2, 1, colours, 4, PixelFormat::R5G6B5, back, 2, PixelFormat::Indexed8));
  EXPECT_EQ(0, back[0]);
  EXPECT_EQ(0, back[1]);
}

TEST(ConvertPixels, ConvertsInPlaceWhenCellsAndPitchesAgree) {
  const int width = 3000;  // longer than one scratch stretch
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * 2);
  // The multiplication scatters the values, so neighbouring pixels differ and a misplaced stretch
  // would show.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  std::vector<uint16_t> expected(pixels.size());
  // The separate-buffer run has to come first, since converting in place destroys the source.
  ASSERT_TRUE(ConvertPixels(width, 2, pixels.data(), width * 2, PixelFormat::A4R4G4B4, expected.data(), width * 2,
                            PixelFormat::R5G6B5));
  ASSERT_TRUE(ConvertPixels(width, 2, pixels.data(), width * 2, PixelFormat::A4R4G4B4, pixels.data(), width * 2,
                            PixelFormat::R5G6B5));
  EXPECT_EQ(expected, pixels);
}

TEST(ConvertPixels, RefusesWhatItCannotConvert) {
  uint32_t in[16] = {};
  uint32_t out[16] = {};
  struct Case {
    const char* what;
    PixelFormat from;
    PixelFormat to;
  };
  // In each case the offending format stands on one side and an ordinary one on the other.
  // Channels wider than 8 bits are refused here although Color accepts them.
  const Case cases[] = {
      {"no format", PixelFormat::None, PixelFormat::R5G6B5},
      {"sub-byte cells", PixelFormat::Indexed4, PixelFormat::A8R8G8B8},
      {"12-bit cells", PixelFormat(12, 0xF00, 0xF0, 0xF, 0), PixelFormat::A8R8G8B8},
      {"10-bit channel", PixelFormat(32, 0x3FF00000, 0xFFC00, 0x3FF, 0), PixelFormat::A8R8G8B8},
      {"channel outside its cell", PixelFormat(16, 0xFF0000, 0xFF00, 0xFF, 0), PixelFormat::A8R8G8B8},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ConvertPixels(2, 2, in, 8, c.from, out, 8, c.to)) << c.what;
  }
  // Two 4-byte pixels need 8 bytes a row, and 4 are given. The destination case below needs 4 and
  // gets 2; for the upward walk it is the size of the pitch that counts, not its sign.
  EXPECT_FALSE(ConvertPixels(2, 2, in, 4, PixelFormat::A8R8G8B8, out, 8, PixelFormat::A8R8G8B8))
      << "short source pitch";
  EXPECT_FALSE(ConvertPixels(2, 2, in, 8, PixelFormat::A8R8G8B8, out, 2, PixelFormat::R5G6B5))
      << "short destination pitch";
  EXPECT_FALSE(ConvertPixels(2, 2, in + 1, -4, PixelFormat::A8R8G8B8, out, 8, PixelFormat::A8R8G8B8))
      << "short pitch upwards";
  EXPECT_FALSE(ConvertPixels(-1, 2, in, 8, PixelFormat::A8R8G8B8, out, 8, PixelFormat::A8R8G8B8));
  EXPECT_FALSE(ConvertPixels(2, 2, nullptr, 8, PixelFormat::A8R8G8B8, out, 8, PixelFormat::A8R8G8B8));
  // Overlapping buffers other than exactly in place.
  EXPECT_FALSE(ConvertPixels(4, 2, in, 16, PixelFormat::A8R8G8B8, in, 8, PixelFormat::R5G6B5));
  // Same format and pitch, but shifted by one pixel: writing a pixel would overwrite the next one
  // before it is read.
  EXPECT_FALSE(ConvertPixels(2, 2, in, 8, PixelFormat::A8R8G8B8, in + 1, 8, PixelFormat::A8R8G8B8));
  // An empty rectangle succeeds without work, even with pitches of 0.
  EXPECT_TRUE(ConvertPixels(0, 5, in, 0, PixelFormat::A8R8G8B8, out, 0, PixelFormat::R5G6B5));
}

TEST(ConvertPixels, NineIntegerFormMatchesTheFormatForm) {
  const uint32_t in = 0x80FF8000;
  uint16_t out = 0;
  // The nine integers for each side are the bits per pixel, then the widths of alpha, red, green
  // and blue, then their shifts in the same order. The source is A8R8G8B8 and the destination
  // R5G6B5.
  ASSERT_TRUE(ConvertPixels(1, 1, &in, 4, 32, 8, 8, 8, 8, 24, 16, 8, 0, &out, 2, 16, 0, 5, 6, 5, 0, 11, 5, 0));
  EXPECT_EQ(0xFC00, out);
  // A 4-bit cell is refused in this form as well.
  EXPECT_FALSE(ConvertPixels(1, 1, &in, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, &out, 2, 16, 0, 5, 6, 5, 0, 11, 5, 0));
}

}  // namespace
