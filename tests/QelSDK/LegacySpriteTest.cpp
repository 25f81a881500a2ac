#include <gtest/gtest.h>
#include <algorithm>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/sprite/CelDescriptor.h"
#include "QelSDK/src/sprite/CelFrame.h"
#include "QelSDK/src/sprite/CopyRawRows.h"
#include "QelSDK/src/sprite/DecodeRleRows.h"
#include "QelSDK/src/sprite/LegacySpriteImageReader.h"
#include "QelSDK/src/sprite/LegacySpriteImages.h"
#include "QelSDK/src/sprite/LoadSprite.h"
#include "QelSDK/src/sprite/PaletteCache.h"
#include "QelSDK/src/sprite/ReadPalette.h"
#include "QelSDK/src/sprite/SpriteCel.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/SquishBytes.h"
#include "QelSDK/src/streams/SquishStream.h"
#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "tests/support/LegacySpriteWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using namespace Qel;
using QelTest::LegacySpriteWriter;
using QelTest::LogCapture;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;
using QelTest::TempFolder;
using Cel = LegacySpriteWriter::Cel;
using Frame = LegacySpriteWriter::Frame;

constexpr uint32_t kTransparentMagenta = 0x00FF00FF;

// Samples with runs and single pixels alike, so both kinds of run-length unit occur.
std::vector<uint32_t> Pattern(int width, int height, int bitsPerPixel, uint32_t seed) {
  const uint32_t mask = bitsPerPixel == 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel) - 1u;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t value = (x / 4) % 2 == 0 ? seed * 0x9E3779B1u + static_cast<uint32_t>(y)
                                              : (static_cast<uint32_t>(x * 31 + y * 17) ^ seed) * 0x85EBCA6Bu;
      pixels.push_back(value & mask);
    }
  }
  return pixels;
}

Cel MakeCel(int x, int y, int width, int height, int bitsPerPixel, bool runLength, uint32_t seed) {
  Cel cel;
  cel.x = static_cast<uint16_t>(x);
  cel.y = static_cast<uint16_t>(y);
  cel.width = static_cast<uint16_t>(width);
  cel.height = static_cast<uint16_t>(height);
  cel.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
  cel.format = bitsPerPixel == 32   ? CelDescriptor::kColor32
               : bitsPerPixel == 16 ? CelDescriptor::kA4R4G4B4
                                    : CelDescriptor::kIndex8;
  cel.runLength = runLength;
  cel.pixels = Pattern(width, height, bitsPerPixel, seed);
  return cel;
}

std::vector<uint32_t> Palette(uint32_t seed, int count = 256) {
  std::vector<uint32_t> entries;
  for (int i = 0; i < count; ++i) entries.push_back((static_cast<uint32_t>(i) * 0x010203u + seed) & 0x00FFFFFFu);
  return entries;
}

std::vector<uint32_t> SurfaceSamples(DrawingSurface* surface) {
  auto* memory = dynamic_cast<MemorySurface*>(surface);
  std::vector<uint32_t> samples;
  if (!memory) return samples;
  for (int y = 0; y < memory->GetHeight(); ++y) {
    for (int x = 0; x < memory->GetWidth(); ++x) samples.push_back(memory->GetPixel(x, y));
  }
  return samples;
}

// What an 8-bit frame shows: its indices through the palette, opaque; the key
// index transparent magenta; what no cel covers transparent.
std::vector<uint32_t> ExpectedColours(const Frame& frame, const std::vector<uint32_t>& palette, int key) {
  int width = 0;
  int height = 0;
  const auto indices = LegacySpriteWriter::Compose(frame, width, height);
  std::vector<bool> covered(indices.size());
  for (const Cel& cel : frame.cels) {
    for (int y = cel.y; y < cel.y + cel.height; ++y) {
      for (int x = cel.x; x < cel.x + cel.width; ++x) covered[static_cast<size_t>(y * width + x)] = true;
    }
  }
  std::vector<uint32_t> colours(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    if (!covered[i]) continue;
    colours[i] = static_cast<int>(indices[i]) == key ? kTransparentMagenta : palette[indices[i]] | 0xFF000000u;
  }
  return colours;
}

class LegacySprites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(device.Open(800, 600, PixelFormat::A8R8G8B8, false, nullptr), 0);
    PaletteCache::Clear();
  }
  void TearDown() override { PaletteCache::Clear(); }

  SpritePtr Load(const std::vector<uint8_t>& bytes, SpriteInfo& info) {
    MemStream stream(MemoryBlock::FromBytes(bytes));
    return LoadSprite(&stream, &device, 0, &clock, 0, &info);
  }

  MemoryDisplayDevice device;
  ManualSystemClock clock{0};
  LogCapture log;
};

// Every old version and every encoding through the sprite reader, pixel for pixel.
TEST_F(LegacySprites, EveryVersionAndEncodingRoundTrips) {
  struct Case {
    const char* what;
    Frame frame;
    PixelFormat format;
  };
  std::vector<Case> cases;
  cases.push_back({"raw 16", Frame{13, 7, 16, {MakeCel(0, 0, 13, 7, 16, false, 1)}}, PixelFormat::A4R4G4B4});
  cases.push_back({"run-length 16", Frame{21, 5, 16, {MakeCel(0, 0, 21, 5, 16, true, 2)}}, PixelFormat::A4R4G4B4});
  cases.push_back({"raw 32", Frame{9, 4, 32, {MakeCel(0, 0, 9, 4, 32, false, 3)}}, PixelFormat::A8R8G8B8});
  cases.push_back({"run-length 32", Frame{40, 3, 32, {MakeCel(0, 0, 40, 3, 32, true, 4)}}, PixelFormat::A8R8G8B8});
  {
    // Three cels, overlapping and at offsets, raw and run-length, padded rows.
    Frame frame{
        10,
        6,
        32,
        {MakeCel(0, 0, 10, 6, 32, false, 5), MakeCel(4, 2, 9, 5, 32, true, 6), MakeCel(1, 8, 3, 2, 32, false, 7)}};
    frame.cels[0].rowPadding = 3;
    cases.push_back({"cels at offsets", frame, PixelFormat::A8R8G8B8});
  }
  {
    Cel keyed = MakeCel(0, 0, 6, 6, 16, true, 8);
    keyed.format = CelDescriptor::kR5G6B5;
    keyed.keyed = true;
    keyed.key = {255, 0, 255, 0};
    cases.push_back({"keyed 16", Frame{6, 6, 16, {keyed}}, PixelFormat::A4R4G4B4});
  }

  for (int version = 1; version <= 6; ++version) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
      LegacySpriteWriter::Sprite sprite;
      sprite.version = version;
      sprite.animations = {{1, 1}};
      sprite.placements = {{-3, 4}};
      sprite.frames = {c.frame};
      SpriteInfo info;
      SpritePtr loaded = Load(LegacySpriteWriter::Write(sprite), info);
      ASSERT_NE(loaded, nullptr);
      ASSERT_EQ(info.images.size(), 1u);
      EXPECT_EQ(info.images[0].offset, Point(-3, 4));
      DrawingSurface* image = info.images[0].image.get();
      ASSERT_NE(image, nullptr);
      int width = 0;
      int height = 0;
      const auto expected = LegacySpriteWriter::Compose(c.frame, width, height);
      EXPECT_EQ(image->GetWidth(), width);
      EXPECT_EQ(image->GetHeight(), height);
      EXPECT_EQ(image->GetPixelFormat(), c.format);
      EXPECT_EQ(image->GetColorKey(), Color::TransparentMagenta());
      EXPECT_EQ(SurfaceSamples(image), expected);
    }
  }
}

TEST_F(LegacySprites, PalettedFramesComposeThroughTheirPaletteButAreNotShown) {
  const auto palette = Palette(0x102030);
  for (bool runLength : {false, true}) {
    SCOPED_TRACE(runLength ? "run-length" : "raw");
    Cel first = MakeCel(0, 0, 12, 5, 8, runLength, 9);
    first.palette = palette;
    first.keyed = true;
    const uint32_t keyColour = palette[3];
    first.key = {static_cast<uint8_t>(keyColour), static_cast<uint8_t>(keyColour >> 8),
                 static_cast<uint8_t>(keyColour >> 16), static_cast<uint8_t>(keyColour >> 24)};
    first.pixels[1] = first.pixels[2] = first.pixels[30] = 3;
    Cel second = MakeCel(14, 1, 4, 3, 8, !runLength, 10);
    second.palette = palette;
    Frame frame{12, 4, 8, {first, second}};
    LegacySpriteWriter::Sprite sprite;
    sprite.version = 6;
    sprite.placements = {{0, 0}};
    sprite.frames = {frame};
    // The tools' decoding composes the indices through the palette.
    ByteWriter out;
    LegacySpriteWriter::WriteFrame(out, frame);
    ByteReader reader(out.Data());
    SquishBytes file(reader);
    CelFrame decoded;
    ASSERT_TRUE(decoded.Read(file));
    const CelFrameImage composed = decoded.MakeImage();
    EXPECT_EQ(composed.sourceBitsPerPixel, 8);
    EXPECT_EQ(composed.format, PixelFormat::A8R8G8B8);
    ASSERT_EQ(composed.width, 18);
    ASSERT_EQ(composed.height, 5);
    std::vector<uint32_t> colours(composed.pixels.size() / 4);
    for (size_t i = 0; i < colours.size(); ++i) {
      ByteReader pixel(std::span<const uint8_t>(composed.pixels).subspan(i * 4, 4));
      colours[i] = pixel.U32();
    }
    EXPECT_EQ(colours, ExpectedColours(frame, palette, 3));
    // The game's reader gives such a frame no surface, with one line in the log
    // however many of them the file holds; the 16-bit frame beside them shows.
    sprite.placements = {{0, 0}, {0, 0}, {0, 0}};
    sprite.frames = {frame, Frame{2, 2, 16, {MakeCel(0, 0, 2, 2, 16, false, 1)}}, frame};
    log.Clear();
    SpriteInfo info;
    ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
    ASSERT_EQ(info.images.size(), 3u);
    EXPECT_EQ(info.images[0].image, nullptr);
    EXPECT_NE(info.images[1].image, nullptr);
    EXPECT_EQ(info.images[2].image, nullptr);
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const std::string& line) { return line.find("8-bit images are not shown") != line.npos; }),
        1);
  }
}

TEST_F(LegacySprites, ImagesFollowThePlacementsOneByOne) {
  LegacySpriteWriter::Sprite sprite;
  sprite.version = 3;
  sprite.animations = {{1, 2, 3}};
  sprite.placements = {{1, 1}, {2, 2}, {3, 3}};
  // Two frames for three placements, then a file with four frames for three.
  sprite.frames = {Frame{2, 2, 16, {MakeCel(0, 0, 2, 2, 16, false, 1)}},
                   Frame{3, 1, 32, {MakeCel(0, 0, 3, 1, 32, true, 2)}}};
  SpriteInfo info;
  ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
  ASSERT_EQ(info.images.size(), 3u);
  EXPECT_NE(info.images[0].image, nullptr);
  EXPECT_NE(info.images[1].image, nullptr);
  EXPECT_EQ(info.images[2].image, nullptr);

  sprite.frames.push_back(Frame{1, 1, 16, {MakeCel(0, 0, 1, 1, 16, false, 3)}});
  sprite.frames.push_back(Frame{1, 1, 16, {MakeCel(0, 0, 1, 1, 16, false, 4)}});
  ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
  ASSERT_EQ(info.images.size(), 3u);
  ASSERT_NE(info.images[2].image, nullptr);
  EXPECT_EQ(info.images[2].image->GetWidth(), 1);
  EXPECT_TRUE(log.Contains("loading version 3 sprite"));
}

TEST(LegacyRunLength, UnitsRepeatOrCopyPixels) {
  struct Case {
    const char* what;
    int bits;
    int width;
    int height;
    std::vector<uint8_t> data;
    std::vector<uint32_t> expected;
  };
  std::vector<uint8_t> copy128 = {0xFF};
  std::vector<uint32_t> expected128;
  for (int i = 0; i < 128; ++i) {
    copy128.push_back(static_cast<uint8_t>(i + 1));
    expected128.push_back(static_cast<uint32_t>(i + 1));
  }
  const std::vector<Case> cases = {
      {"16-bit repeat", 16, 4, 1, {0x03, 0x00, 0x34, 0x12}, {0x1234, 0x1234, 0x1234, 0x1234}},
      {"16-bit copy", 16, 2, 1, {0x01, 0x80, 0x11, 0x11, 0x22, 0x22}, {0x1111, 0x2222}},
      {"8-bit single", 8, 1, 1, {0x00, 0x7F}, {0x7F}},
      {"8-bit copy of 128", 8, 128, 1, copy128, expected128},
      // A repeat past the row's end is cut; the next row starts afresh.
      {"repeat cut at the row end",
       16,
       3,
       2,
       {0x09, 0x00, 0xAA, 0xAA, 0x02, 0x00, 0xBB, 0xBB},
       {0xAAAA, 0xAAAA, 0xAAAA, 0xBBBB, 0xBBBB, 0xBBBB}},
      // A copy past the row's end is cut, but its pixels are still consumed.
      {"copy cut, source consumed", 8, 2, 2, {0x83, 1, 2, 3, 4, 0x01, 9}, {1, 2, 9, 9}},
      {"32-bit", 32, 3, 1, {0x01, 0, 0, 0x80, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CelDescriptor cel;
    cel.width = static_cast<uint16_t>(c.width);
    cel.height = static_cast<uint16_t>(c.height);
    cel.bitsPerPixel = static_cast<uint16_t>(c.bits);
    const int bytes = c.bits / 8;
    std::vector<uint8_t> out(static_cast<size_t>(c.width * c.height * bytes));
    CelTarget target{out, c.width, c.height, c.width * bytes, c.bits};
    EXPECT_TRUE(DecodeRleRows(c.data, cel, target));
    ByteReader reader(out);
    for (uint32_t value : c.expected) {
      EXPECT_EQ(c.bits == 8 ? reader.U8() : c.bits == 16 ? reader.U16() : reader.U32(), value);
    }
  }
}

// Rows and runs beyond the target are decoded but never written; data that
// ends inside a row stops the decoding there.
TEST(LegacyRunLength, WritesStayInsideTheTarget) {
  CelDescriptor cel;
  cel.width = 6;
  cel.height = 3;
  cel.bitsPerPixel = 8;
  const std::vector<uint8_t> data = {0x05, 7, 0x85, 1, 2, 3, 4, 5, 6, 0x05, 8};
  std::vector<uint8_t> buffer(4 * 2 + 1, 0xEE);  // 4 x 2 pixels, pitch 4, one guard byte
  CelTarget target{std::span<uint8_t>(buffer.data(), 8), 4, 2, 4, 8};
  EXPECT_TRUE(DecodeRleRows(data, cel, target));
  EXPECT_EQ(buffer, (std::vector<uint8_t>{7, 7, 7, 7, 1, 2, 3, 4, 0xEE}));

  std::vector<uint8_t> out(6 * 3);
  CelTarget whole{out, 6, 3, 6, 8};
  const std::vector<uint8_t> cut = {0x05, 7, 0x85, 1, 2};
  EXPECT_FALSE(DecodeRleRows(cut, cel, whole));
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6), std::vector<uint8_t>(6, 7));
  EXPECT_FALSE(DecodeRleRows({}, cel, whole));
}

TEST(LegacyRawRows, OnlyRowsTheDataHoldsAreCopied) {
  CelDescriptor cel;
  cel.width = 3;
  cel.height = 3;
  cel.bitsPerPixel = 16;
  cel.pitch = 8;  // two bytes of padding per row
  std::vector<uint8_t> data;
  for (int i = 0; i < 8 + 8 + 4; ++i) data.push_back(static_cast<uint8_t>(i + 1));  // the third row is cut
  std::vector<uint8_t> out(3 * 3 * 2);
  CelTarget target{out, 3, 3, 6, 16};
  EXPECT_FALSE(CopyRawRows(data, cel, target));
  const std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(out, expected);

  // A target narrower and shorter than the cel takes its top-left only.
  std::vector<uint8_t> small(2 * 2);
  CelTarget corner{small, 2, 1, 4, 16};
  EXPECT_TRUE(CopyRawRows(std::span<const uint8_t>(data).first(16), cel, corner));
  EXPECT_EQ(small, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(LegacyKeys, KeysPackIntoEachFormat) {
  const std::array<uint8_t, 4> magenta = {255, 0, 255, 0};
  const std::array<uint8_t, 4> mixed = {0x18, 0x9C, 0xF0, 0x80};  // blue, green, red, alpha
  struct Case {
    uint32_t code;
    int32_t magentaKey;
    int32_t mixedKey;
  };
  const Case cases[] = {
      {CelDescriptor::kIndex8, 255, 0x18},
      {CelDescriptor::kR5G5B5A1, (31 << 11) | (31 << 1), (30 << 11) | (19 << 6) | (3 << 1) | 1},
      {CelDescriptor::kA1R5G5B5, 0x7C1F, (1 << 15) | (30 << 10) | (19 << 5) | 3},
      {CelDescriptor::kR5G6B5, 0xF81F, (30 << 11) | (39 << 5) | 3},
      {CelDescriptor::kB5G5R5A1, (31 << 11) | (31 << 1), (3 << 11) | (19 << 6) | (30 << 1) | 1},
      {CelDescriptor::kB5G6R5, (31 << 11) | 31, (3 << 11) | (39 << 5) | 30},
      {CelDescriptor::kColor32, 0x00FF00FF, static_cast<int32_t>(0x80F09C18u)},
      {CelDescriptor::kColor32Alt, 0x00FF00FF, static_cast<int32_t>(0x80F09C18u)},
      {CelDescriptor::kA4R4G4B4, 0x0F0F, 0x8F91},
      {0x100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CelDescriptor descriptor;
    descriptor.flags = c.code | CelDescriptor::kHasKey;
    descriptor.key = magenta;
    EXPECT_EQ(descriptor.PackKey(), c.magentaKey);
    descriptor.key = mixed;
    EXPECT_EQ(descriptor.PackKey(), c.mixedKey);
  }

  // With a palette, an 8-bit key is the index of the first equal entry.
  PaletteCache::Clear();
  CelDescriptor indexed;
  indexed.flags = CelDescriptor::kIndex8 | CelDescriptor::kHasKey;
  indexed.key = magenta;
  indexed.SetPalette(PaletteCache::Acquire({0x00000000, 0x00FF00FF, 0x00FF00FF}));
  EXPECT_EQ(indexed.flags & CelDescriptor::kHasPalette, CelDescriptor::kHasPalette);
  EXPECT_EQ(indexed.PackKey(), 1);
  indexed.key = {1, 2, 3, 4};
  EXPECT_EQ(indexed.PackKey(), 0);
  indexed.SetPalette(PaletteCache::Acquire({}));
  EXPECT_EQ(indexed.PackKey(), -1);
  indexed.SetPalette(nullptr);
  EXPECT_EQ(indexed.flags & CelDescriptor::kHasPalette, 0u);
  PaletteCache::Clear();
}

// The cel's key is stored before its flags; a keyed cel packs it on reading.
TEST(LegacyCels, HeaderFieldsAreReadInFileOrder) {
  Cel cel = MakeCel(7, 9, 2, 1, 16, false, 1);
  cel.format = CelDescriptor::kA1R5G5B5;
  cel.keyed = true;
  cel.key = {255, 0, 255, 0};
  ByteWriter out;
  LegacySpriteWriter::WriteCel(out, cel);
  ByteReader reader(out.Data());
  SquishBytes file(reader);
  SpriteCel read;
  ASSERT_TRUE(read.Read(file));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(read.x, 7);
  EXPECT_EQ(read.y, 9);
  EXPECT_EQ(read.descriptor.width, 2);
  EXPECT_EQ(read.descriptor.pitch, 4);
  EXPECT_EQ(read.descriptor.dataSize, 4u);
  EXPECT_EQ(read.descriptor.GetFormatCode(), CelDescriptor::kA1R5G5B5);
  EXPECT_EQ(read.descriptor.GetStorage(), CelDescriptor::kStorageRaw);
  EXPECT_EQ(read.descriptor.packedKey, 0x7C1F);
  EXPECT_EQ(read.data.size(), 4u);
}

TEST(LegacyFrames, FramesGrowToHoldTheirCelsWithoutWrapping) {
  CelFrame frame;
  SpriteCel cel;
  cel.descriptor.bitsPerPixel = 16;
  cel.descriptor.width = 6;
  cel.descriptor.height = 2;
  cel.x = 8;
  EXPECT_TRUE(frame.AddCel(cel));
  EXPECT_EQ(frame.GetWidth(), 14);
  EXPECT_EQ(frame.GetHeight(), 2);

  // A cel of another depth is refused.
  SpriteCel deep = cel;
  deep.descriptor.bitsPerPixel = 32;
  EXPECT_FALSE(frame.AddCel(deep));
  EXPECT_EQ(frame.GetCels().size(), 1u);

  // An offset plus size beyond 16 bits widens the frame instead of wrapping it.
  SpriteCel far = cel;
  far.x = 65530;
  far.descriptor.width = 100;
  EXPECT_TRUE(frame.AddCel(far));
  EXPECT_EQ(frame.GetWidth(), 65630);
}

TEST_F(LegacySprites, CelsBeyondSixteenBitsAreDrawnInsideTheFrame) {
  Cel far = MakeCel(65530, 0, 100, 2, 16, true, 3);
  Frame frame{10, 2, 16, {MakeCel(0, 0, 10, 2, 16, false, 4), far}};
  LegacySpriteWriter::Sprite sprite;
  sprite.placements = {{0, 0}};
  sprite.frames = {frame};
  SpriteInfo info;
  ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
  DrawingSurface* image = info.images.at(0).image.get();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetWidth(), 65630);
  int width = 0;
  int height = 0;
  EXPECT_EQ(SurfaceSamples(image), LegacySpriteWriter::Compose(frame, width, height));
}

TEST_F(LegacySprites, FramesThatCannotBeShownGiveNoImage) {
  Cel plain = MakeCel(0, 0, 3, 3, 8, false, 1);  // 8 bits without a palette
  Cel odd = MakeCel(0, 0, 3, 3, 16, false, 2);
  odd.bitsPerPixel = 24;
  LegacySpriteWriter::Sprite sprite;
  sprite.placements = {{0, 0}, {0, 0}, {0, 0}};
  sprite.frames = {Frame{3, 3, 8, {plain}}, Frame{3, 3, 24, {odd}}, Frame{0, 0, 16, {}}};
  SpriteInfo info;
  ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
  for (const auto& placement : info.images) EXPECT_EQ(placement.image, nullptr);
  EXPECT_TRUE(log.Contains("image 1 (3 x 3, 8 bits) cannot be shown"));
}

TEST_F(LegacySprites, CelsNamingTheSameColoursShareOnePalette) {
  const auto palette = Palette(7, 16);
  Cel a = MakeCel(0, 0, 2, 2, 8, false, 1);
  a.palette = palette;
  Cel b = MakeCel(2, 0, 2, 2, 8, true, 2);
  b.palette = palette;
  // The same sum, other colours: a palette of its own.
  Cel c = MakeCel(0, 2, 2, 2, 8, false, 3);
  c.palette = palette;
  std::swap(c.palette[0], c.palette[1]);
  // Only the checksum: the palette read before under it.
  Cel d = MakeCel(2, 2, 2, 2, 8, false, 4);
  d.palette = palette;
  d.byChecksum = true;

  ByteWriter out;
  LegacySpriteWriter::WriteFrame(out, Frame{4, 4, 8, {a, b, c, d}});
  ByteReader reader(out.Data());
  SquishBytes file(reader);
  CelFrame frame;
  ASSERT_TRUE(frame.Read(file));
  const auto& cels = frame.GetCels();
  ASSERT_EQ(cels.size(), 4u);
  EXPECT_EQ(cels[0].descriptor.GetPalette(), cels[1].descriptor.GetPalette());
  EXPECT_EQ(cels[0].descriptor.GetPalette(), cels[3].descriptor.GetPalette());
  ASSERT_NE(cels[2].descriptor.GetPalette(), nullptr);
  EXPECT_NE(cels[0].descriptor.GetPalette(), cels[2].descriptor.GetPalette());
  EXPECT_EQ(cels[2].descriptor.GetPalette()->GetEntries(), c.palette);
  EXPECT_EQ(PaletteCache::GetSize(), 2u);
}

TEST_F(LegacySprites, PalettesNoCelHoldsAreDroppedWhenTheNextIsMade) {
  {
    CelPalettePtr held = PaletteCache::Acquire({1, 2, 3});
    PaletteCache::Acquire({4, 5, 6});
    EXPECT_EQ(PaletteCache::GetSize(), 2u);
    PaletteCache::Acquire({7});  // drops {4, 5, 6}
    EXPECT_EQ(PaletteCache::GetSize(), 2u);
    EXPECT_EQ(PaletteCache::Find(6), held);
    EXPECT_EQ(PaletteCache::Find(15), nullptr);
  }
  PaletteCache::Acquire({8, 9});
  EXPECT_EQ(PaletteCache::GetSize(), 1u);
}

// Counts and sizes come from the file: each is checked against the data.
TEST_F(LegacySprites, CountsAndSizesBeyondTheDataAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    ByteWriter w;  // an unknown palette named by checksum only
    w.U32(12345);
    w.U32(0);
    cases.push_back({"unknown palette", w.Take()});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteReader reader(c.bytes);
    SquishBytes file(reader);
    EXPECT_EQ(ReadPalette(file), nullptr);
  }
}

// Entries past the end of the file read as zeros: the palette keeps those the
// data begins, and one zero stands for the rest, so that a count of four
// billion allocates no more than the file holds.
TEST_F(LegacySprites, PaletteEntriesPastTheEndReadAsZeros) {
  struct Case {
    const char* what;
    uint32_t count;
    std::vector<uint8_t> entryBytes;
    std::vector<uint32_t> entries;
  };
  const Case cases[] = {
      {"four billion entries, one there", 0xFFFFFFFFu, {1, 0, 0, 0}, {1, 0}},
      {"the last entry cut", 3, {5, 0, 0, 0, 6, 0, 0, 0, 0x34, 0x12}, {5, 6, 0x1234}},
      {"no entry there", 2, {}, {0}},
      {"all there", 2, {7, 0, 0, 0, 8, 0, 0, 0}, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteWriter w;
    w.U32(99);
    w.U32(c.count);
    w.Bytes(c.entryBytes);
    ByteReader reader(w.Data());
    SquishBytes file(reader);
    CelPalettePtr palette = ReadPalette(file);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetEntries(), c.entries);
    PaletteCache::Clear();
  }
}

// A read that runs into the end of the file takes the bytes that are there and
// zeros for the rest: a cel cut inside its pixel data is drawn with what it
// has, zeros after, over the cels beneath it.
TEST_F(LegacySprites, CelsCutByTheEndOfTheFileAreDrawnWithWhatTheyHave) {
  for (int bits : {16, 32}) {
    SCOPED_TRACE(bits);
    const int bytes = bits / 8;
    const Cel under = MakeCel(0, 0, 4, 4, bits, false, 1);
    const Cel cut = MakeCel(0, 0, 4, 4, bits, false, 2);
    LegacySpriteWriter::Sprite sprite;
    sprite.placements = {{0, 0}};
    sprite.frames = {Frame{4, 4, static_cast<uint16_t>(bits), {under, cut}}};
    const auto whole = LegacySpriteWriter::Write(sprite);
    // Six pixels of the top cel are left: one row and a half.
    const auto shortened = std::vector<uint8_t>(whole.begin(), whole.end() - (16 - 6) * bytes);
    SpriteInfo info;
    ASSERT_NE(Load(shortened, info), nullptr);
    ASSERT_NE(info.images[0].image, nullptr);
    std::vector<uint32_t> expected(16, 0);
    std::copy_n(cut.pixels.begin(), 6, expected.begin());
    EXPECT_EQ(SurfaceSamples(info.images[0].image.get()), expected);
    EXPECT_FALSE(log.Contains("is damaged"));

    // A data size past the end of the file: the cel takes what the file
    // holds, and nothing beyond it is allocated.
    Cel huge = cut;
    huge.dataSize = 0x7FFFFFF0u;
    sprite.frames = {Frame{4, 4, static_cast<uint16_t>(bits), {under, huge}}};
    ASSERT_NE(Load(LegacySpriteWriter::Write(sprite), info), nullptr);
    ASSERT_NE(info.images[0].image, nullptr);
    EXPECT_EQ(SurfaceSamples(info.images[0].image.get()), cut.pixels);
  }
}

// Reads past the end of the file succeed with zeros, as they do on a disk
// file: a cel whose pixel data the end of the file leaves out altogether is
// drawn as zeros over the cels beneath, and a frame whose cels all lie past the
// end is its header's size of zeros. Frames wholly past the end have no image.
TEST_F(LegacySprites, ReadsWithNothingLeftGiveZeros) {
  for (int bits : {16, 32}) {
    const int bytes = bits / 8;
    const auto depth = static_cast<uint16_t>(bits);
    const Cel under = MakeCel(0, 0, 4, 4, bits, false, 1);
    const Cel top = MakeCel(0, 0, 4, 4, bits, false, 2);
    LegacySpriteWriter::Sprite sprite;
    sprite.placements = {{0, 0}, {0, 0}};
    sprite.frames = {Frame{4, 4, depth, {under, top}}, Frame{4, 4, depth, {MakeCel(0, 0, 4, 4, bits, true, 3)}}};
    const auto whole = LegacySpriteWriter::Write(sprite);
    const size_t dataStart = whole.size() - LegacySpriteWriter::WriteImageData(sprite).size();
    ByteWriter first;
    LegacySpriteWriter::WriteFrame(first, sprite.frames[0]);
    const size_t firstEnd = dataStart + 12 + first.Size();
    struct Case {
      const char* what;
      size_t length;
    };
    const Case cases[] = {
        {"the top cel's pixels missing", firstEnd - size_t{16} * static_cast<size_t>(bytes)},
        {"both cels missing", dataStart + 12 + 8},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bits) + " bits");
      log.Clear();
      SpriteInfo info;
      ASSERT_NE(Load(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length)), info),
                nullptr);
      ASSERT_EQ(info.images.size(), 2u);
      ASSERT_NE(info.images[0].image, nullptr);
      EXPECT_EQ(info.images[0].image->GetWidth(), 4);
      EXPECT_EQ(SurfaceSamples(info.images[0].image.get()), std::vector<uint32_t>(16, 0));
      EXPECT_EQ(info.images[1].image, nullptr);
      EXPECT_TRUE(log.Contains("the image data runs out in image 1"));
      EXPECT_FALSE(log.Contains("is damaged"));
    }
  }
}

// Composing stops at the first cel that fails: the cels after it are not drawn.
TEST(LegacyFrames, ComposingStopsAtTheFirstCelThatFails) {
  auto rawCel = [](uint16_t x, std::vector<uint8_t> data) {
    SpriteCel cel;
    cel.x = x;
    cel.descriptor.width = 2;
    cel.descriptor.height = 1;
    cel.descriptor.bitsPerPixel = 8;
    cel.descriptor.pitch = 2;
    cel.descriptor.dataSize = static_cast<uint32_t>(data.size());
    cel.data = std::move(data);
    return cel;
  };
  CelFrame frame;
  ASSERT_TRUE(frame.AddCel(rawCel(0, {1, 2})));
  ASSERT_TRUE(frame.AddCel(rawCel(2, {})));  // no data: it fails
  ASSERT_TRUE(frame.AddCel(rawCel(4, {5, 6})));
  std::vector<uint8_t> pixels(6, 0);
  EXPECT_FALSE(frame.Compose(CelTarget{pixels, 6, 1, 6, 8}));
  EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0}));
}

TEST_F(LegacySprites, OverdrawnFramesLeaveTheExcessCelsOut) {
  Frame frame{4, 4, 16, {}};
  for (int i = 0; i < CelFrame::kOverdrawLimit + 4; ++i) {
    frame.cels.push_back(MakeCel(0, 0, 4, 4, 16, true, static_cast<uint32_t>(i)));
  }
  ByteWriter out;
  LegacySpriteWriter::WriteFrame(out, frame);
  ByteReader reader(out.Data());
  SquishBytes file(reader);
  CelFrame read;
  ASSERT_TRUE(read.Read(file));
  std::vector<uint8_t> pixels(4 * 4 * 2);
  EXPECT_FALSE(read.Compose(CelTarget{pixels, 4, 4, 8, 16}));
  // The cels within the limit were drawn: the last of them shows.
  std::vector<uint8_t> expected;
  for (uint32_t sample : frame.cels[CelFrame::kOverdrawLimit - 1].pixels) {
    expected.push_back(static_cast<uint8_t>(sample));
    expected.push_back(static_cast<uint8_t>(sample >> 8));
  }
  EXPECT_EQ(pixels, expected);
}

// Every cut of a file loads the frames that lie wholly before it exactly as
// the whole file does; bit flips anywhere never read or write outside a
// buffer (the sanitizer build checks).
TEST_F(LegacySprites, DamagedFilesLoadWhatIsSound) {
  Cel paletted = MakeCel(0, 0, 5, 3, 8, true, 3);
  paletted.palette = Palette(11, 8);
  paletted.keyed = true;
  LegacySpriteWriter::Sprite sprite;
  sprite.version = 5;
  sprite.animations = {{1, 2, 3}};
  sprite.placements = {{0, 0}, {1, 1}, {2, 2}};
  sprite.frames = {Frame{6, 4, 16, {MakeCel(0, 0, 6, 4, 16, false, 1)}},
                   Frame{7, 3, 32, {MakeCel(0, 0, 7, 3, 32, true, 2), MakeCel(2, 1, 3, 2, 32, false, 9)}},
                   Frame{5, 3, 8, {paletted}}};
  const auto bytes = LegacySpriteWriter::Write(sprite);
  const auto imageData = LegacySpriteWriter::WriteImageData(sprite);
  const size_t dataStart = bytes.size() - imageData.size();
  std::vector<size_t> frameEnds;
  {
    ByteWriter w;
    w.Zeros(12);
    for (const Frame& frame : sprite.frames) {
      LegacySpriteWriter::WriteFrame(w, frame);
      frameEnds.push_back(dataStart + w.Size());
    }
  }
  // The 8-bit frame is read (the data after it stays in step) but not shown.
  constexpr size_t kPalettedFrame = 2;
  SpriteInfo whole;
  ASSERT_NE(Load(bytes, whole), nullptr);
  std::vector<std::vector<uint32_t>> wholeSamples;
  for (size_t k = 0; k < whole.images.size(); ++k) {
    if (k == kPalettedFrame) {
      EXPECT_EQ(whole.images[k].image, nullptr);
      continue;
    }
    ASSERT_NE(whole.images[k].image, nullptr);
    wholeSamples.push_back(SurfaceSamples(whole.images[k].image.get()));
  }

  for (size_t length = dataStart; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    SpriteInfo info;
    ASSERT_NE(Load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)), info),
              nullptr);
    for (size_t k = 0; k < frameEnds.size(); ++k) {
      if (frameEnds[k] > length || k == kPalettedFrame) break;
      ASSERT_NE(info.images[k].image, nullptr);
      EXPECT_EQ(SurfaceSamples(info.images[k].image.get()), wholeSamples[k]);
    }
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (int bit : {0, 4, 7}) {
      auto flipped = bytes;
      flipped[at] ^= static_cast<uint8_t>(1 << bit);
      SpriteInfo info;
      if (SpritePtr loaded = Load(flipped, info)) loaded->Play(0, 0);
    }
  }
}

// A read that runs into the end delivers what is left, zeros the rest and
// succeeds. A read with nothing left succeeds with zeros where the source
// reports the end of its data (a disk file; the bytes of a sprite file) and
// fails on a memory stream, which reports nothing then. Skips need every byte.
TEST(LegacyByteSources, ReadsRunningIntoTheEndAreZeroFilled) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  MemStream stream(MemoryBlock::FromBytes(bytes));
  SquishStream file(&stream);
  uint16_t value = 0;
  ASSERT_TRUE(file.ReadU16(value));
  EXPECT_EQ(value, 0x0201);
  EXPECT_TRUE(file.Seek(-2, SquishFile::kEnd));
  uint32_t wide = 0xFFFFFFFFu;
  EXPECT_TRUE(file.ReadU32(wide));  // two bytes left
  EXPECT_EQ(wide, 0x00000605u);
  EXPECT_FALSE(file.ReadU32(wide));  // none left
  EXPECT_TRUE(file.Seek(1, SquishFile::kBegin));
  EXPECT_TRUE(file.Seek(1, SquishFile::kCurrent));
  ASSERT_TRUE(file.ReadU32(wide));
  EXPECT_EQ(wide, 0x06050403u);
  EXPECT_TRUE(file.Seek(4, SquishFile::kBegin));
  EXPECT_FALSE(file.Skip(3));

  // A disk file reports the end of its data: a read there succeeds with zeros.
  TempFolder folder;
  folder.Write("six.bin", std::string(bytes.begin(), bytes.end()));
  StreamPtr disk = OpenFile(CreateFileSpec(folder / "six.bin"), kFileRead | kFileOpenExisting);
  ASSERT_TRUE(disk);
  SquishStream onDisk(disk.get());
  ASSERT_TRUE(onDisk.Seek(4, SquishFile::kBegin));
  EXPECT_TRUE(onDisk.ReadU32(wide));  // two bytes left
  EXPECT_EQ(wide, 0x0605u);
  wide = 0xFFFFFFFFu;
  EXPECT_TRUE(onDisk.ReadU32(wide));  // none left
  EXPECT_EQ(wide, 0u);

  SquishStream none(nullptr);
  uint8_t byte = 0;
  EXPECT_FALSE(none.ReadU8(byte));
  EXPECT_FALSE(none.Write(&byte, 1));
  EXPECT_FALSE(none.Seek(0, SquishFile::kBegin));

  ByteReader reader(bytes);
  SquishBytes memory(reader);
  EXPECT_TRUE(memory.Skip(5));
  wide = 0xFFFFFFFFu;
  EXPECT_FALSE(memory.RanShort());
  EXPECT_TRUE(memory.ReadU32(wide));  // one byte left
  EXPECT_EQ(wide, 6u);
  EXPECT_TRUE(memory.RanShort());
  value = 0xFFFF;
  EXPECT_TRUE(memory.ReadU16(value));  // none left
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(memory.Skip(1));
  EXPECT_FALSE(memory.Write(&byte, 1));
  EXPECT_FALSE(memory.Seek(7, SquishFile::kBegin));
}

TEST(LegacyReaderHook, TheEngineReaderIsInstalledFromTheStart) {
  ASSERT_TRUE(static_cast<bool>(GetLegacySpriteImageReader()));
  // Removing it leaves old files without images; putting it back restores them.
  auto previous = SetLegacySpriteImageReader(nullptr);
  EXPECT_FALSE(static_cast<bool>(GetLegacySpriteImageReader()));
  SetLegacySpriteImageReader(previous);
  EXPECT_TRUE(static_cast<bool>(GetLegacySpriteImageReader()));
}

}  // namespace
