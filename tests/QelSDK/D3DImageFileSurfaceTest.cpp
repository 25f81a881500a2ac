// Surfaces that the hardware renderer makes from image files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "tests/support/ImageFileBytes.h"

namespace {

using Qel::Color;
using Qel::D3DDisplayDevice;
using Qel::DisplayStatus;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;
using Qel::Rect;

using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<uint32_t>;

// The value also serves as the clear colour of the back buffer, so a pixel that still reads as
// this was left untouched by a blit.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kOpaqueMagenta = 0xFFFF00FFu;

// 3 x 2, with magenta at (1, 0).
const Pixels kOpaque = {0xFFFF0000u, kOpaqueMagenta, 0xFF0000FFu, 0xFF102030u, 0xFF00FF00u, kOpaqueWhite};
// The third pixel has alpha 0 but full blue, so comparing against this list also shows that colour
// survives under a fully transparent pixel.
const Pixels kTranslucent = {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0x40FFFFFFu, 0xFF000000u, 0xC0804020u};

// Pixels come out row by row from the top, so (x, y) lands at index y * width + x. Magenta at (1,
// 0) is therefore index 1, the entry that the key test changes.
Pixels ReadSurface(DrawingSurface& surface) {
  Pixels pixels;
  for (int y = 0; y < surface.GetHeight(); ++y) {
    for (int x = 0; x < surface.GetWidth(); ++x) pixels.push_back(QelTest::SurfacePixel(surface, x, y));
  }
  return pixels;
}

// The device is never opened, so this test needs no window and does without the fixture. The BMP
// is valid, which leaves the closed device as the only cause of failure.
TEST(D3DImageFileClosedTest, NoDeviceAnswers102) {
  D3DDisplayDevice device;
  const Bytes bmp = QelTest::MakeBmp(kOpaque, 3, 2, 24);
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurfaceFromFileInMemory(bmp.data(), bmp.size(), 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
  // Without this reset the next check could pass on the code left by the first call.
  Qel::ClearEngineError();
  // The test creates no such file, yet the code is NoDevice rather than Failed: the device is
  // checked before the file matters.
  EXPECT_EQ(nullptr, device.CreateSurfaceFromFile("art/title.bmp", 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
}

// On a real OpenGL window (a small one: the virtual display renders in software).
class D3DImageFileTest : public ::testing::Test {
 protected:
  // Open answers with a reason when it fails and with an empty string when it works. Skipping here
  // keeps the test body from running without a device. The size must hold the farthest blit below,
  // which ends at x = 33, y = 22.
  void SetUp() override {
    const std::string why = display.Open(48, 32);
    if (!why.empty()) GTEST_SKIP() << why;
  }
  D3DDisplayDevice& device() { return display.Device(); }

  QelTest::OpenGLDisplay display;
};

TEST_F(D3DImageFileTest, EachFormatBecomesAPlainSurfaceOfItsPixels) {
  const struct Case {
    const char* name;
    Bytes bytes;
    PixelFormat format;
    // A reference is enough, because the lists it names live as long as the program.
    const Pixels& expected;
  } cases[] = {
      {"bmp", QelTest::MakeBmp(kOpaque, 3, 2, 24), PixelFormat::X8R8G8B8, kOpaque},
      {"bmp alpha", QelTest::MakeBmp(kTranslucent, 3, 2, 32), PixelFormat::A8R8G8B8, kTranslucent},
      {"tga", QelTest::MakeTga(kOpaque, 3, 2, 24, true), PixelFormat::X8R8G8B8, kOpaque},
      {"tga alpha", QelTest::MakeTga(kTranslucent, 3, 2, 32), PixelFormat::A8R8G8B8, kTranslucent},
      {"png", QelTest::MakePng(kOpaque, 3, 2, false), PixelFormat::X8R8G8B8, kOpaque},
      {"png alpha", QelTest::MakePng(kTranslucent, 3, 2, true), PixelFormat::A8R8G8B8, kTranslucent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind is not used: every kind gives a plain surface.
    for (int kind : {Qel::SurfaceKind::Default, Qel::SurfaceKind::Plain, 2}) {
      // A transparent key means no key at all: the magenta pixel in kOpaque has to come back
      // unchanged.
      auto surface = device().CreateSurfaceFromFileInMemory(c.bytes.data(), c.bytes.size(), kind, Color::Transparent());
      ASSERT_NE(nullptr, surface);
      ASSERT_NE(nullptr, dynamic_cast<Qel::D3DSurface*>(surface.get()));
      EXPECT_EQ(3, surface->GetWidth());
      EXPECT_EQ(2, surface->GetHeight());
      // Alpha in the file decides the format: 24-bit images and PNGs without alpha become
      // X8R8G8B8, the others A8R8G8B8.
      EXPECT_EQ(c.format, surface->GetPixelFormat());
      EXPECT_EQ(c.expected, ReadSurface(*surface));
    }
  }
  // JPEG: close colours, opaque.
  const Bytes jpeg = QelTest::MakeJpeg(Pixels(16 * 16, 0xFF3070B0u), 16, 16);
  // JPEG loses precision, so the image is one flat colour and each channel is compared with a
  // tolerance. Red, for instance, may lie anywhere from 0x28 to 0x38.
  auto surface = device().CreateSurfaceFromFileInMemory(jpeg.data(), jpeg.size(), 0, Color::Transparent());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(PixelFormat::X8R8G8B8, surface->GetPixelFormat());
  const uint32_t pixel = QelTest::SurfacePixel(*surface, 8, 8);
  EXPECT_NEAR(0x30, static_cast<int>((pixel >> 16) & 255), 8);
  EXPECT_NEAR(0x70, static_cast<int>((pixel >> 8) & 255), 8);
  EXPECT_NEAR(0xB0, static_cast<int>(pixel & 255), 8);
}

TEST_F(D3DImageFileTest, FilesComeThroughGamePaths) {
  QelTest::TempFolder folder;
  folder.Write("Art/Sea.TGA", QelTest::MakeTga(kOpaque, 3, 2, 24));
  // The file was written as Art/Sea.TGA. Asking with backslashes and other capitals shows that the
  // lookup accepts both separators and ignores case.
  const std::string path = folder.Path().string() + "\\ART\\sea.tga";
  auto surface = device().CreateSurfaceFromFile(path, Qel::SurfaceKind::Plain, Color::Transparent());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(kOpaque, ReadSurface(*surface));

  folder.Write("Art/cut.png", QelTest::MakePng(kOpaque, 3, 2, false));
  const Bytes png = QelTest::MakePng(kOpaque, 3, 2, false);
  // Only the first half of the bytes is written, so the file starts as a PNG but its contents
  // break off.
  folder.Write("Art/cut.png", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
  // A missing file, a cut one, a folder and an empty path all end in the same code, Failed, since
  // the device itself is open here.
  for (const std::string& bad : {folder / "Art/missing.tga", folder / "Art/cut.png", folder / "Art", std::string()}) {
    Qel::ClearEngineError();
    EXPECT_EQ(nullptr, device().CreateSurfaceFromFile(bad, 0, Color::Transparent())) << bad;
    EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError()) << bad;
  }
}

TEST_F(D3DImageFileTest, DamagedFilesInMemoryFailWithCode1) {
  const Bytes bmp = QelTest::MakeBmp(kOpaque, 3, 2, 24);
  Bytes huge = QelTest::MakeTga(kOpaque, 3, 2, 24);
  // Bytes 12 and 13 of a TGA header hold the width, low byte first, so the image now claims to be
  // 65535 pixels wide while the file still carries data for 3 x 2.
  huge[12] = 0xFF;
  huge[13] = 0xFF;
  const struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", Bytes(bmp.begin(), bmp.end() - 10)},
      {"absurd size", huge},
      {"unknown", Bytes(64, 0x11)},
  };
  // The truncated BMP loses 10 of its 24 pixel bytes: a row of three 24-bit pixels takes 9 bytes,
  // padded to 12, so one row and two bytes remain. The 64 equal bytes match no known file
  // signature.
  for (const Case& c : cases) {
    Qel::ClearEngineError();
    EXPECT_EQ(nullptr, device().CreateSurfaceFromFileInMemory(c.bytes.data(), c.bytes.size(), 0, Color::Transparent()))
        << c.name;
    EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError()) << c.name;
  }
  Qel::ClearEngineError();
  // A null pointer has to be refused whatever size comes with it, before any byte is read.
  EXPECT_EQ(nullptr, device().CreateSurfaceFromFileInMemory(nullptr, 100, 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
}

// A key turns its pixels into transparent black, and the surface keeps the
// file's own format: a file with alpha leaves the background where the key
// was, a file without alpha shows black there.
TEST_F(D3DImageFileTest, KeyPixelsTurnTransparentBlackInTheFilesFormat) {
  const Bytes bmp = QelTest::MakeBmp(kOpaque, 3, 2, 24);
  auto keyed = device().CreateSurfaceFromFileInMemory(bmp.data(), bmp.size(), 0, Color::Magenta());
  ASSERT_NE(nullptr, keyed);
  EXPECT_EQ(PixelFormat::X8R8G8B8, keyed->GetPixelFormat());
  // The key is applied once, to the pixels, while loading. The surface remembers none, so later
  // blits do no keying.
  EXPECT_FALSE(keyed->HasColorKey());
  Pixels black = kOpaque;
  // X8R8G8B8 stores no alpha, so transparent black reads back as opaque black.
  black[1] = 0xFF000000u;
  EXPECT_EQ(black, ReadSurface(*keyed));

  const Bytes png = QelTest::MakePng(kOpaque, 3, 2, true);
  auto alpha = device().CreateSurfaceFromFileInMemory(png.data(), png.size(), 0, Color::Magenta());
  ASSERT_NE(nullptr, alpha);
  EXPECT_EQ(PixelFormat::A8R8G8B8, alpha->GetPixelFormat());
  Pixels clear = kOpaque;
  clear[1] = 0;
  EXPECT_EQ(clear, ReadSurface(*alpha));

  auto plain = device().CreateSurfaceFromFileInMemory(bmp.data(), bmp.size(), 0, Color::Transparent());
  ASSERT_NE(nullptr, plain);
  // White shows up wherever a blit leaves the background alone. The result is asserted because all
  // the pixel checks below depend on it.
  ASSERT_EQ(0, device().Clear(nullptr, Color(kOpaqueWhite)));
  ASSERT_EQ(0, device().BeginFrame());
  // The three targets do not overlap, so each image can be checked by itself.
  EXPECT_EQ(0, plain->Blit(device().GetBackBuffer(), Point(4, 4)));
  EXPECT_EQ(0, keyed->Blit(device().GetBackBuffer(), Point(20, 10)));
  EXPECT_EQ(0, alpha->Blit(device().GetBackBuffer(), Point(30, 20)));
  EXPECT_EQ(0, device().EndFrame());
  // The unkeyed image draws every pixel, magenta too.
  EXPECT_EQ(kOpaque, display.Read(Rect(4, 4, 7, 6)));
  // The right and bottom edges of a Rect are exclusive: x from 4 to 7 covers columns 4, 5 and 6.
  // The columns on both sides must still be white.
  EXPECT_EQ(kOpaqueWhite, display.Pixel(3, 4));
  EXPECT_EQ(kOpaqueWhite, display.Pixel(7, 4));
  EXPECT_EQ(black, display.Read(Rect(20, 10, 23, 12)));
  // The surface holds 0 at this place, but on the back buffer the white background shows through.
  clear[1] = kOpaqueWhite;
  EXPECT_EQ(clear, display.Read(Rect(30, 20, 33, 22)));
  EXPECT_EQ(0, device().Present());
}

TEST_F(D3DImageFileTest, TranslucentImagesBlendOntoTheBackBuffer) {
  const Pixels pixels = {0x80FF0000u, 0xFF0000FFu};
  const Bytes png = QelTest::MakePng(pixels, 2, 1, true);
  auto surface = device().CreateSurfaceFromFileInMemory(png.data(), png.size(), 0, Color::Transparent());
  ASSERT_NE(nullptr, surface);
  ASSERT_EQ(0, device().Clear(nullptr, Color(kOpaqueWhite)));
  ASSERT_EQ(0, device().BeginFrame());
  // With both null arguments the image is drawn unscaled at the top left corner, where the reads
  // below expect it.
  EXPECT_EQ(0, DrawingSurface::Blit(surface.get(), device().GetBackBuffer(), nullptr, nullptr));
  EXPECT_EQ(0, device().EndFrame());
  const uint32_t blended = display.Pixel(0, 0);
  EXPECT_EQ(0xFFu, (blended >> 16) & 255);
  // Alpha 0x80 is 128 of 255. Red is 255 in source and background and stays 255; green is 0 over
  // 255 and becomes 255 * 127 / 255 = 127, or 0x7F. The tolerance leaves room for rounding.
  EXPECT_NEAR(0x7F, static_cast<int>((blended >> 8) & 255), 2);
  EXPECT_EQ(0xFF0000FFu, display.Pixel(1, 0));
}

}  // namespace
