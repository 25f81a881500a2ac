/*
 * Round-trips small images built in memory through the decoder, comparing type, size, alpha flag
 * and pixels, then feeds it cut, altered and foreign bytes that must yield nothing or a consistent
 * image. The damaged files are copies of intact ones with header fields overwritten at fixed
 * offsets. The last two tests go through the D3DX image info calls instead, first with bytes in
 * memory, then with files in a temporary folder. Pixels are written as 0xAARRGGBB, top row first.
 */
#include "platform/image/ImageFileDecoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "platform/d3d/D3DX.h"
#include "tests/support/ImageFileBytes.h"

namespace {

using Platform::D3DXImageInfo;
using Platform::DecodedImage;
using Platform::ImageFileDecoder;
using Platform::ImageFileType;

using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<uint32_t>;

// 3 x 2: odd width, so BMP rows carry padding.
const Pixels kOpaque = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,  //
                        0xFFFFFFFFu, 0xFF000000u, 0xFF804020u};
// The third pixel keeps its blue under zero alpha, so a decoder that clears or premultiplies
// transparent colours would fail the comparison.
const Pixels kTranslucent = {0x80FF0000u, 0xFF00FF00u, 0x000000FFu,  //
                             0x40FFFFFFu, 0xFF000000u, 0xC0804020u};

std::optional<DecodedImage> Decode(const Bytes& bytes) { return ImageFileDecoder::Decode(bytes); }

// Little-endian, as BMP and TGA store their fields: 4000 (0x0FA0) becomes A0 0F 00 00. The vector
// must already reach at + 4, since nothing is appended.
void WriteU32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}
void WriteU16(Bytes& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
// PNG stores integers high byte first: 1000000 (0x000F4240) becomes 00 0F 42 40.
void WriteU32BigEndian(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
// Works on its own copy, so the caller's file stays whole for the next case. A size above the
// current one would pad with zeros.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(ImageFileDecoderTest, DecodesEachFormatToExactPixels) {
  Pixels zeroAlpha = kOpaque;
  for (uint32_t& pixel : zeroAlpha) pixel &= 0x00FFFFFFu;
  const struct Case {
    const char* name;
    Bytes bytes;
    ImageFileType type;
    bool hasAlpha;
    const Pixels& expected;
  } cases[] = {
      {"bmp 24", QelTest::MakeBmp(kOpaque, 3, 2, 24), ImageFileType::Bmp, false, kOpaque},
      {"bmp 24 top-down", QelTest::MakeBmp(kOpaque, 3, 2, 24, true), ImageFileType::Bmp, false, kOpaque},
      {"bmp 32 alpha", QelTest::MakeBmp(kTranslucent, 3, 2, 32), ImageFileType::Bmp, true, kTranslucent},
      // A 32-bit BMP whose fourth bytes are all zero has no alpha: opaque.
      {"bmp 32 no alpha", QelTest::MakeBmp(zeroAlpha, 3, 2, 32), ImageFileType::Bmp, false, kOpaque},
      {"bmp 8", QelTest::MakePalettedBmp(kOpaque, 3, 2), ImageFileType::Bmp, false, kOpaque},
      {"tga 24", QelTest::MakeTga(kOpaque, 3, 2, 24), ImageFileType::Tga, false, kOpaque},
      {"tga 32 top-down", QelTest::MakeTga(kTranslucent, 3, 2, 32, false, true), ImageFileType::Tga, true,
       kTranslucent},
      {"tga 24 rle", QelTest::MakeTga(kOpaque, 3, 2, 24, true), ImageFileType::Tga, false, kOpaque},
      {"tga 32 rle", QelTest::MakeTga(kTranslucent, 3, 2, 32, true), ImageFileType::Tga, true, kTranslucent},
      {"png rgb", QelTest::MakePng(kOpaque, 3, 2, false), ImageFileType::Png, false, kOpaque},
      {"png rgba", QelTest::MakePng(kTranslucent, 3, 2, true), ImageFileType::Png, true, kTranslucent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_EQ(c.type, ImageFileDecoder::Identify(c.bytes));
    const auto image = Decode(c.bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(c.type, image->type);
    EXPECT_EQ(3, image->width);
    EXPECT_EQ(2, image->height);
    EXPECT_EQ(c.hasAlpha, image->hasAlpha);
    // Vector equality covers the pixel count and row order too: bottom-up and top-down files must
    // both give the top row first.
    EXPECT_EQ(c.expected, image->argb);
  }
}

TEST(ImageFileDecoderTest, RunsOfTgaPixelsExpand) {
  // No two neighbours in the 3 x 2 images are equal, so runs need a picture of their own.
  const Pixels row(40, 0xFF123456u);
  Pixels image = row;
  image.insert(image.end(), row.begin(), row.end());
  // Index 45 is x = 5 in the second row, which splits it into 5 equal pixels, a single one and 34
  // equal ones.
  image[45] = 0xFF654321u;
  const auto decoded = Decode(QelTest::MakeTga(image, 40, 2, 24, true));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(image, decoded->argb);
}

TEST(ImageFileDecoderTest, JpegKeepsItsColoursClosely) {
  // Four flat 16 x 16 quadrants: red, green, blue, white.
  const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  Pixels pixels(32 * 32);
  for (int y = 0; y < 32; ++y) {
    // Integer division picks the quadrant: x = 5, y = 20 gives 1 * 2 + 0 = 2, blue.
    for (int x = 0; x < 32; ++x) pixels[static_cast<size_t>(y * 32 + x)] = colours[(y / 16) * 2 + x / 16];
  }
  const Bytes jpeg = QelTest::MakeJpeg(pixels, 32, 32);
  ASSERT_FALSE(jpeg.empty());
  EXPECT_EQ(ImageFileType::Jpeg, ImageFileDecoder::Identify(jpeg));
  const auto image = Decode(jpeg);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(32, image->width);
  EXPECT_FALSE(image->hasAlpha);
  // The middle of each quadrant, away from the edges' ringing.
  for (int q = 0; q < 4; ++q) {
    // For q = 3 the row and the column are both 1 * 16 + 8 = 24, so the index is 24 * 32 + 24 =
    // 792.
    const uint32_t got = image->argb[static_cast<size_t>((q / 2 * 16 + 8) * 32 + q % 2 * 16 + 8)];
    EXPECT_EQ(0xFF000000u, got & 0xFF000000u);
    // Shifts 0, 8 and 16 take blue, green and red. The compression is lossy, hence the tolerance
    // of 12 steps per channel.
    for (int shift = 0; shift < 24; shift += 8) {
      EXPECT_NEAR(static_cast<int>((colours[q] >> shift) & 255), static_cast<int>((got >> shift) & 255), 12)
          << "quadrant " << q << " shift " << shift;
    }
  }
}

TEST(ImageFileDecoderTest, DamagedFilesGiveNothing) {
  const Bytes bmp = QelTest::MakeBmp(kOpaque, 3, 2, 24);
  const Bytes tga = QelTest::MakeTga(kOpaque, 3, 2, 24);
  const Bytes tgaRle = QelTest::MakeTga(kTranslucent, 3, 2, 32, true);
  const Bytes png = QelTest::MakePng(kTranslucent, 3, 2, true);
  const Bytes jpeg = QelTest::MakeJpeg(Pixels(16 * 16, 0xFF336699u), 16, 16);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());

  Bytes bmpNoWidth = bmp;
  // A BMP's info header starts at byte 14 with its own size, followed by the width at 18, the
  // height at 22 and the bits per pixel at 28.
  WriteU32(bmpNoWidth, 18, 0);
  Bytes bmpHuge = bmp;
  // 100000 x 100000 is 10^10 pixels, more than a 32-bit product can hold.
  WriteU32(bmpHuge, 18, 100000);
  WriteU32(bmpHuge, 22, 100000);
  Bytes bmpLowestHeight = bmp;
  // As a signed height this is INT_MIN. Negative heights mean top-down rows, but this one has no
  // positive counterpart in 32 bits.
  WriteU32(bmpLowestHeight, 22, 0x80000000u);
  Bytes bmpOddHeader = bmp;
  WriteU32(bmpOddHeader, 14, 20);
  Bytes bmpBadDepth = bmp;
  WriteU16(bmpBadDepth, 28, 7);
  Bytes bmpWide = bmp;  // more pixels than the file holds
  // A 24-bit row of 4000 pixels takes 12000 bytes, while the file holds two rows of 12.
  WriteU32(bmpWide, 18, 4000);
  Bytes tgaWrongType = tga;
  // Byte 2 of the TGA header is the image type: 2 is plain true colour, 10 its run-length form,
  // and 5 is neither.
  tgaWrongType[2] = 5;
  Bytes tgaHuge = tga;
  // 60000 fits the 16-bit fields, but 60000 x 60000 = 3.6 * 10^9 pixels exceeds INT_MAX.
  WriteU16(tgaHuge, 12, 60000);
  WriteU16(tgaHuge, 14, 60000);
  Bytes tgaBadDepth = tga;
  tgaBadDepth[16] = 12;
  Bytes pngHuge = png;
  // After the 8-byte signature come a 4-byte length, the type IHDR at byte 12 and the width at 16.
  // The chunk's checksum is left alone, so it no longer matches either.
  WriteU32BigEndian(pngHuge, 16, 1000000);
  Bytes pngNoHeader = png;
  pngNoHeader[12] = 'X';
  Bytes pngBadData = png;  // the compressed pixels overwritten
  // Signature and IHDR fill bytes 0 to 32, so the data of a chunk that follows directly starts at
  // 33 + 8 = 41. The last 16 bytes, its checksum and the 12-byte IEND, stay intact.
  for (size_t i = 41; i < pngBadData.size() - 16; ++i) pngBadData[i] = 0xA5;

  // TGA has no signature, so text and zeros can be told from it only by their fields: byte 2 is
  // 'l' (108) in the text and 0 in the zeros. Both are longer than the 18-byte TGA header, so
  // length alone does not rule them out.
  const struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"one byte", {'B'}},
      {"bmp signature only", {'B', 'M'}},
      {"bmp header only", Cut(bmp, 54)},
      {"bmp half the pixels", Cut(bmp, bmp.size() - 8)},
      {"bmp zero width", bmpNoWidth},
      {"bmp absurd size", bmpHuge},
      {"bmp lowest height", bmpLowestHeight},
      {"bmp unknown header", bmpOddHeader},
      {"bmp unknown depth", bmpBadDepth},
      {"bmp wider than its data", bmpWide},
      {"tga header only", Cut(tga, 18)},
      {"tga short pixels", Cut(tga, tga.size() - 1)},
      {"tga rle short", Cut(tgaRle, tgaRle.size() - 3)},
      {"tga unknown type", tgaWrongType},
      {"tga absurd size", tgaHuge},
      {"tga unknown depth", tgaBadDepth},
      {"png signature only", Cut(png, 8)},
      {"png half", Cut(png, png.size() / 2)},
      {"png absurd size", pngHuge},
      {"png no header chunk", pngNoHeader},
      {"png damaged pixels", pngBadData},
      {"jpeg signature only", Cut(jpeg, 3)},
      {"jpeg headers only", Cut(jpeg, 40)},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 't', 'h',
                     'i', 's', ' ', 'i', 's', ' ', 'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'}},
      {"zeros", Bytes(200, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Decode(c.bytes).has_value()) << c.name;
  }
}

// Every prefix and every single-byte change of the small files: a result or
// nothing, never a fault (the sanitizer build checks the reads).
TEST(ImageFileDecoderTest, SurvivesEveryCutAndEveryChangedByte) {
  const Bytes files[] = {QelTest::MakeBmp(kTranslucent, 3, 2, 32), QelTest::MakePalettedBmp(kOpaque, 3, 2),
                         QelTest::MakeTga(kTranslucent, 3, 2, 32, true), QelTest::MakePng(kOpaque, 3, 2, false),
                         QelTest::MakeJpeg(Pixels(8 * 8, 0xFF102030u), 8, 8)};
  for (const Bytes& file : files) {
    ASSERT_FALSE(file.empty());
    for (size_t size = 0; size < file.size(); ++size) {
      const auto image = Decode(Cut(file, size));
      // An image is allowed here, but its pixel count must then fit its size.
      if (image) {
        EXPECT_EQ(static_cast<size_t>(image->width * image->height), image->argb.size());
      }
    }
    for (size_t at = 0; at < file.size(); ++at) {
      Bytes changed = file;
      // Flipping all eight bits changes the byte whatever it was. One new value is tried per
      // position, each time on a fresh copy.
      changed[at] ^= 0xFF;
      const auto image = Decode(changed);
      if (image) {
        EXPECT_EQ(static_cast<size_t>(image->width * image->height), image->argb.size());
      }
    }
  }
}

TEST(D3DXImageInfoTest, ReportsSizeFormatAndKind) {
  const struct Case {
    Bytes bytes;
    Platform::D3DFormat format;
    Platform::D3DXImageFileFormat kind;
  } cases[] = {
      {QelTest::MakeBmp(kOpaque, 3, 2, 24), Platform::D3DFMT_X8R8G8B8, Platform::D3DXIFF_BMP},
      {QelTest::MakeBmp(kTranslucent, 3, 2, 32), Platform::D3DFMT_A8R8G8B8, Platform::D3DXIFF_BMP},
      {QelTest::MakeTga(kOpaque, 3, 2, 24), Platform::D3DFMT_X8R8G8B8, Platform::D3DXIFF_TGA},
      {QelTest::MakeTga(kTranslucent, 3, 2, 32), Platform::D3DFMT_A8R8G8B8, Platform::D3DXIFF_TGA},
      {QelTest::MakePng(kOpaque, 3, 2, false), Platform::D3DFMT_X8R8G8B8, Platform::D3DXIFF_PNG},
      {QelTest::MakePng(kTranslucent, 3, 2, true), Platform::D3DFMT_A8R8G8B8, Platform::D3DXIFF_PNG},
      {QelTest::MakeJpeg(Pixels(6, 0xFF808080u), 3, 2), Platform::D3DFMT_X8R8G8B8, Platform::D3DXIFF_JPG},
  };
  for (const Case& c : cases) {
    D3DXImageInfo info;
    ASSERT_EQ(Platform::D3D_OK, Platform::D3DX::GetImageInfoFromFileInMemory(c.bytes.data(), c.bytes.size(), info))
        << c.kind;
    EXPECT_EQ(3u, info.width);
    EXPECT_EQ(2u, info.height);
    EXPECT_EQ(1u, info.depth);
    EXPECT_EQ(1u, info.mipLevels);
    EXPECT_EQ(c.format, info.format) << c.kind;
    EXPECT_EQ(c.kind, info.imageFileFormat);
  }
}

TEST(D3DXImageInfoTest, ReadsGamePathsAndRefusesWhatItCannotRead) {
  QelTest::TempFolder folder;
  folder.Write("Art/Title.PNG", QelTest::MakePng(kOpaque, 3, 2, false));
  // 30 bytes end inside the 40-byte info header, which begins at byte 14.
  folder.Write("Art/broken.bmp", Cut(QelTest::MakeBmp(kOpaque, 3, 2, 24), 30));
  D3DXImageInfo info;
  // Backslashes and lower case, though the file was written as Art/Title.PNG: the lookup has to
  // translate separators and ignore case even on a case-sensitive file system.
  const std::string path = folder.Path().string() + "\\art\\title.png";
  ASSERT_EQ(Platform::D3D_OK, Platform::D3DX::GetImageInfoFromFile(path.c_str(), info));
  EXPECT_EQ(3u, info.width);
  EXPECT_EQ(Platform::D3DXIFF_PNG, info.imageFileFormat);

  EXPECT_EQ(Platform::D3DERR_INVALIDCALL,
            Platform::D3DX::GetImageInfoFromFile((folder / "Art/missing.png").c_str(), info));
  // info still held the width 3 from the successful call, so a failing call must reset it.
  EXPECT_EQ(0u, info.width);
  EXPECT_EQ(Platform::D3DERR_INVALIDCALL, Platform::D3DX::GetImageInfoFromFile(folder.Path().c_str(), info));
  EXPECT_EQ(Platform::D3DERR_INVALIDCALL, Platform::D3DX::GetImageInfoFromFile(nullptr, info));
  // This file exists and can be read but not decoded, which gives a different code from a missing
  // file, a folder or a null path.
  EXPECT_EQ(Platform::D3DXERR_INVALIDDATA,
            Platform::D3DX::GetImageInfoFromFile((folder / "Art/broken.bmp").c_str(), info));
  EXPECT_EQ(Platform::D3DERR_INVALIDCALL, Platform::D3DX::GetImageInfoFromFileInMemory(nullptr, 10, info));
  // A valid address, so that the zero length alone causes the refusal.
  const uint8_t one = 'B';
  EXPECT_EQ(Platform::D3DERR_INVALIDCALL, Platform::D3DX::GetImageInfoFromFileInMemory(&one, 0, info));
}

}  // namespace
