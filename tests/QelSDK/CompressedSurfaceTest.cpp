/*
 * Checks a surface that holds a zlib stream and inflates it into a real device surface when it is
 * first drawn, locked or asked for that surface. Test images are generated, deflated and wrapped,
 * then drawn onto a memory surface whose pixels can be read. The device's alpha capability decides
 * whether the image keeps its format or takes the display's, and the maximum image size decides
 * whether it is tiled. The last group feeds in streams and sizes that do not fit together and
 * expects a refusal without any device surface.
 */
#include "QelSDK/src/surface/CompressedSurface.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/MaxImageSize.h"
#include "QelSDK/src/surface/MultiSurface.h"
#include "tests/support/MemoryDisplayDevice.h"

namespace {

using Qel::Color;
using Qel::CompressedSurface;
using Qel::DisplayDevice;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
  // The worst-case length goes in as the capacity; compress then overwrites size with the real
  // length, and the buffer is cut to it.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  EXPECT_EQ(Z_OK, compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())));
  out.resize(size);
  return out;
}

// An A8R8G8B8 image: pixel (x, y) = 0xFF000000 | x << 16 | y << 8, with a
// magenta pixel at (1, 0).
std::vector<uint8_t> ArgbImage(int width, int height, int pitch) {
  // Bytes between the end of a row and the pitch stay zero.
  std::vector<uint8_t> bytes(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Coordinates wrap at 256, so an image 300 wide repeats its reds from column 256 on.
      uint32_t p = 0xFF000000u | static_cast<uint32_t>(x & 0xFF) << 16 | static_cast<uint32_t>(y & 0xFF) << 8;
      if (x == 1 && y == 0) p = 0xFFFF00FF;
      std::memcpy(&bytes[static_cast<size_t>(y * pitch + x * 4)], &p, 4);
    }
  }
  return bytes;
}

class CompressedSurfaceTest : public ::testing::Test {
 protected:
  // The blit functions are registered globally, so each test sets them up here and TearDown
  // removes them again.
  void SetUp() override {
    ASSERT_EQ(0, device.Open(400, 300, PixelFormat::R5G6B5, false, nullptr));
    CompressedSurface::RegisterBlitFunctions();
    Qel::MultiSurface::RegisterBlitFunctions();
    MemorySurface::RegisterBlitFunctions();
  }
  // gtest also calls this after a failed SetUp. Resetting the maximum image size keeps the 128 x
  // 128 limit of the tiling tests from reaching the tests that run after them.
  void TearDown() override {
    CompressedSurface::UnregisterBlitFunctions();
    Qel::MultiSurface::UnregisterBlitFunctions();
    MemorySurface::UnregisterBlitFunctions();
    Qel::SetMaxImageSize(0, 0);
  }

  // The pitch has to be at least width * 4. The surface keeps a pointer to the device, so it must
  // not outlive the fixture; the tests hold it in a local.
  std::unique_ptr<CompressedSurface> Make(int width, int height, int pitch) {
    return std::make_unique<CompressedSurface>(&device, Deflate(ArgbImage(width, height, pitch)), width, height, pitch,
                                               PixelFormat::A8R8G8B8, 0, Color::TransparentMagenta());
  }

  MemoryDisplayDevice device;
};

TEST_F(CompressedSurfaceTest, QueriesDoNotInflate) {
  auto surface = Make(20, 10, 80);
  EXPECT_EQ(20, surface->GetWidth());
  EXPECT_EQ(10, surface->GetHeight());
  EXPECT_EQ(PixelFormat::A8R8G8B8, surface->GetPixelFormat());
  EXPECT_EQ(Color::TransparentMagenta(), surface->GetColorKey());
  // There is no real surface yet, so the allocated size is 0 while the logical size is already
  // known from the constructor.
  EXPECT_EQ(0, surface->GetAllocatedWidth());
  EXPECT_FALSE(surface->IsDecompressed());
  EXPECT_EQ(0, device.created);
}

TEST_F(CompressedSurfaceTest, WithoutAlphaTheImageTakesTheDisplayFormat) {
  auto surface = Make(20, 10, 88);  // rows padded by 8 bytes
  MemorySurface target(40, 40, PixelFormat::R5G6B5);
  EXPECT_EQ(0, surface->Blit(&target, Point(5, 5)));
  EXPECT_TRUE(surface->IsDecompressed());
  EXPECT_EQ(1, device.created);
  EXPECT_EQ(20, surface->GetAllocatedWidth());
  EXPECT_EQ(PixelFormat::R5G6B5, surface->GetPixelFormat());
  // Image pixel (3, 4) has red 3 and green 4, which round to 0 of 31 and 1 of 63, so 0x0020 is
  // expected. A row stride of 80 instead of 88 would fetch other bytes.
  EXPECT_EQ(Color::PackChannel(3, 31) << 11 | Color::PackChannel(4, 63) << 5, target.GetPixel(5 + 3, 5 + 4));
  EXPECT_EQ(0u, target.GetPixel(6, 5));  // the magenta key pixel is left out
  // A second draw uses the same surface.
  EXPECT_EQ(0, surface->Blit(&target, Point(0, 0)));
  EXPECT_EQ(1, device.created);
}

TEST_F(CompressedSurfaceTest, WithAlphaTheImageKeepsItsFormat) {
  device.SetCapabilities(DisplayDevice::CapAlpha);
  auto surface = Make(20, 10, 80);
  // Asking for the real surface is enough to inflate the image; no drawing is needed.
  ASSERT_NE(nullptr, surface->GetSurface());
  EXPECT_EQ(PixelFormat::A8R8G8B8, surface->GetPixelFormat());
  auto* real = static_cast<MemorySurface*>(surface->GetSurface());
  EXPECT_EQ(0xFF030400u, real->GetPixel(3, 4));
}

TEST_F(CompressedSurfaceTest, SameSizedCellsAreConvertedInPlace) {
  std::vector<uint8_t> pixels(2 * 2 * 2);
  // Red, green and blue at full strength, then a grey. Both formats use two bytes a pixel, so the
  // inflated buffer can hold the converted pixels at the same pitch.
  const uint16_t values[] = {0xFF00, 0xF0F0, 0xF00F, 0x8888};
  std::memcpy(pixels.data(), values, sizeof values);
  CompressedSurface surface(&device, Deflate(pixels), 2, 2, 4, PixelFormat::A4R4G4B4, 0, Color::Transparent());
  auto* real = static_cast<MemorySurface*>(surface.GetSurface());
  ASSERT_NE(nullptr, real);
  EXPECT_EQ(PixelFormat::R5G6B5, real->GetPixelFormat());
  EXPECT_EQ(0xF800u, real->GetPixel(0, 0));
  EXPECT_EQ(0x07E0u, real->GetPixel(1, 0));
  EXPECT_EQ(0x001Fu, real->GetPixel(0, 1));
}

TEST_F(CompressedSurfaceTest, LargerThanTheMaximumBecomesTiled) {
  Qel::SetMaxImageSize(128, 128);
  auto surface = Make(300, 100, 1200);
  MemorySurface target(400, 300, PixelFormat::R5G6B5);
  EXPECT_EQ(0, surface->Blit(&target, Point(0, 0)));
  auto* tiled = dynamic_cast<Qel::MultiSurface*>(surface->GetSurface());
  ASSERT_NE(nullptr, tiled);
  // 300 columns split into 128 + 128 + 44, and 100 rows fit into one tile.
  EXPECT_EQ(3u, tiled->GetTiles().size());
  // Column 200 lies in the second tile. Red 200 packs to 24 and green 50 to 12, giving 0xC180.
  EXPECT_EQ(Color::PackChannel(200, 31) << 11 | Color::PackChannel(50, 63) << 5, target.GetPixel(200, 50));
}

TEST_F(CompressedSurfaceTest, LocksAndBlitsInflateTheirCompressedSide) {
  auto surface = Make(4, 4, 16);
  int pitch = 0;
  ASSERT_NE(nullptr, surface->Lock(&pitch, DrawingSurface::LockRead));
  // Four pixels of two bytes: the lock reaches the converted R5G6B5 surface, not the inflated
  // source with its pitch of 16.
  EXPECT_EQ(8, pitch);
  EXPECT_EQ(0, surface->Unlock());
  MemorySurface source(2, 2, PixelFormat::R5G6B5);
  source.Fill(0x1234);
  // Copies never resolve a compressed destination; blits do, through its real surface.
  EXPECT_EQ(1, source.Copy(surface.get(), Point(1, 1)));
  EXPECT_EQ(0, source.Blit(surface.get(), Point(1, 1)));
  EXPECT_EQ(0x1234u, static_cast<MemorySurface*>(surface->GetSurface())->GetPixel(2, 2));
}

TEST_F(CompressedSurfaceTest, AFailedDeviceSurfaceLeavesItInflatedWithoutOne) {
  device.FailCreations(Qel::DisplayStatus::OutOfMemory);
  auto surface = Make(4, 4, 16);
  MemorySurface target(8, 8, PixelFormat::R5G6B5);
  EXPECT_EQ(1, surface->Blit(&target, Point(0, 0)));
  // Inflating counts as done even though the device gave no surface.
  EXPECT_TRUE(surface->IsDecompressed());
  EXPECT_EQ(Qel::DisplayStatus::OutOfMemory, Qel::GetEngineError());
  EXPECT_EQ(1, surface->Blit(&target, Point(0, 0)));
  // Once inflated, the size comes from the real surface, and there is none. Compare the tiled case
  // below, which keeps its size.
  EXPECT_EQ(0, surface->GetWidth());
}

TEST_F(CompressedSurfaceTest, ATiledImageWhoseTilesAllFailKeepsItsSize) {
  Qel::SetMaxImageSize(128, 128);
  // Three failures, one for each tile of 128, 128 and 44 columns.
  device.FailCreations(Qel::DisplayStatus::OutOfMemory, 3);
  auto surface = Make(300, 100, 1200);
  MemorySurface target(400, 300, PixelFormat::R5G6B5);
  EXPECT_EQ(1, surface->Blit(&target, Point(0, 0)));
  EXPECT_TRUE(surface->IsDecompressed());
  // The tiled surface exists although none of its tiles do, so it can still answer for the full
  // size while blits fail.
  ASSERT_NE(nullptr, dynamic_cast<Qel::MultiSurface*>(surface->GetSurface()));
  EXPECT_EQ(300, surface->GetWidth());
  EXPECT_EQ(100, surface->GetHeight());
  EXPECT_EQ(Qel::DisplayStatus::OutOfMemory, Qel::GetEngineError());
}

struct Damage {
  const char* what;
  int width;
  int height;
  int pitch;
  PixelFormat format;
  // Changes the good stream of a 16 x 8 A8R8G8B8 image.
  void (*spoil)(std::vector<uint8_t>& stream);
};

class DamagedImage : public CompressedSurfaceTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedImage, IsRefusedCleanly) {
  const Damage& d = GetParam();
  std::vector<uint8_t> stream = Deflate(ArgbImage(16, 8, 64));
  if (d.spoil) d.spoil(stream);
  CompressedSurface surface(&device, stream, d.width, d.height, d.pitch, d.format, 0, Color::TransparentMagenta());
  MemorySurface target(32, 32, PixelFormat::R5G6B5);
  // The error outlives the call that set it, so it is cleared to be sure the blit below reports
  // the failure.
  Qel::ClearEngineError();
  EXPECT_EQ(1, surface.Blit(&target, Point(0, 0)));
  EXPECT_EQ(Qel::DisplayStatus::Failed, Qel::GetEngineError());
  EXPECT_TRUE(surface.IsDamaged());
  EXPECT_FALSE(surface.IsDecompressed());
  // Once marked damaged, the surface refuses copies and locks as well as blits.
  EXPECT_EQ(1, surface.Copy(&target, Point(0, 0)));
  int pitch = 0;
  EXPECT_EQ(nullptr, surface.Lock(&pitch, DrawingSurface::LockRead));
  EXPECT_EQ(0, device.created);
  EXPECT_EQ(0u, target.GetPixel(3, 3));
}

// The good stream holds 8 * 64 = 512 bytes, while 9 rows would need 576 and 7 rows only 448; both
// mismatches are refused. The huge image asks for 262144 * 65536 = 2^34 bytes, which wraps to 0 in
// 32-bit arithmetic, so the size has to be worked out in a wider type.
INSTANTIATE_TEST_SUITE_P(
    CompressedSurface, DamagedImage,
    ::testing::Values(Damage{"truncated stream", 16, 8, 64, PixelFormat::A8R8G8B8,
                             [](std::vector<uint8_t>& s) { s.resize(s.size() / 2); }},
                      Damage{"garbage stream", 16, 8, 64, PixelFormat::A8R8G8B8,
                             [](std::vector<uint8_t>& s) { std::fill(s.begin(), s.end(), uint8_t{0x5A}); }},
                      Damage{"empty stream", 16, 8, 64, PixelFormat::A8R8G8B8,
                             [](std::vector<uint8_t>& s) { s.clear(); }},
                      Damage{"stream shorter than the image", 16, 9, 64, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"stream longer than the image", 16, 7, 64, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"pitch below a row", 16, 8, 32, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"negative width", -16, 8, 64, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"zero height", 16, 0, 64, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"huge image", 65536, 65536, 262144, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"negative pitch", 16, 8, -64, PixelFormat::A8R8G8B8, nullptr},
                      Damage{"sub-byte pixels", 16, 8, 64, PixelFormat::Indexed4, nullptr},
                      Damage{"no pixel format", 16, 8, 64, PixelFormat::None, nullptr}),
    [](const ::testing::TestParamInfo<Damage>& param) {
      std::string name = param.param.what;
      // Test names may not contain spaces or hyphens. A new case with other punctuation needs it
      // replaced here too.
      for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
      }
      return name;
    });

}  // namespace
