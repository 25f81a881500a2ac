/*
 * Exercises the Direct3D-style display device on a small OpenGL window and judges it by the pixels
 * read back. The first tests need no window: they cover the format table, the capability check and
 * a device that was never opened. The fixture opens the window in SetUp and skips the test when it
 * cannot. A drawing test clears, begins a frame, draws onto the back buffer and reads pixels.
 * Failed creations return null and leave the cause in the engine error, which outlives the call.
 */
#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "QelSDK/src/d3ddisplay/D3DBackBuffer.h"
#include "QelSDK/src/d3ddisplay/D3DDisplayStart.h"
#include "QelSDK/src/d3ddisplay/D3DFormatTable.h"
#include "QelSDK/src/d3ddisplay/D3DSurface.h"
#include "QelSDK/src/d3ddisplay/D3DTexture.h"
#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace {

using Qel::Color;
using Qel::D3DDisplayDevice;
using Qel::DisplayStatus;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;
using Qel::Rect;

// Opaque A8R8G8B8 values. The read-back helpers report pixels in this layout whatever the
// surface's own format.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

TEST(D3DFormatTableTest, MapsTheTableBothWays) {
  const struct {
    PixelFormat format;
    int code;
  } table[] = {{PixelFormat::Indexed8, 41}, {PixelFormat::X1R5G5B5, 24}, {PixelFormat::A1R5G5B5, 25},
               {PixelFormat::R5G6B5, 23},   {PixelFormat::A4R4G4B4, 26}, {PixelFormat::R8G8B8, 20},
               {PixelFormat::X8R8G8B8, 22}, {PixelFormat::A8R8G8B8, 21}};
  // Both directions are checked per row, so a code that two formats shared would fail one of them.
  for (const auto& row : table) {
    EXPECT_EQ(row.code, static_cast<int>(Qel::ToD3DFormat(row.format))) << row.code;
    EXPECT_EQ(row.format, Qel::FromD3DFormat(row.code)) << row.code;
  }
  EXPECT_EQ(0, static_cast<int>(Qel::ToD3DFormat(PixelFormat::Indexed4)));
  // The colour masks are those of R5G6B5, but the extra alpha mask makes it a different format: a
  // match has to compare alpha too.
  EXPECT_EQ(0, static_cast<int>(Qel::ToD3DFormat(PixelFormat(16, 0xF800, 0x7E0, 0x1F, 0x1))));
  EXPECT_EQ(PixelFormat::None, Qel::FromD3DFormat(50));
  EXPECT_EQ(PixelFormat::None, Qel::FromD3DFormat(0));
  EXPECT_EQ("R5G6B5", Qel::D3DFormatName(23));
  EXPECT_EQ("A2B10G10R10", Qel::D3DFormatName(31));
  // Names and formats are separate lookups: 41 maps to Indexed8 above, yet its name is Unknown.
  EXPECT_EQ("Unknown", Qel::D3DFormatName(41));
}

TEST(D3DDisplayStartTest, CapabilityChecksNameTheFirstMissingOne) {
  Platform::D3DCaps good;
  good.deviceType = Platform::D3DDEVTYPE_HAL;
  good.caps2 = Platform::D3DCAPS2_FULLSCREENGAMMA;
  // Textures limited to power-of-two sides are acceptable; the square-only limit added in a case
  // below is not.
  good.textureCaps = Platform::D3DPTEXTURECAPS_ALPHA | Platform::D3DPTEXTURECAPS_POW2;
  // Exactly the minimum. 800 x 600 passes, and the cases with 799 or 599 fail.
  good.maxTextureWidth = 800;
  good.maxTextureHeight = 600;
  EXPECT_NO_THROW(Qel::D3DDisplayStart::CheckCaps(good));

  struct Case {
    // Captureless lambdas convert to this plain function pointer.
    void (*spoil)(Platform::D3DCaps&);
    const char* text;
  };
  const Case cases[] = {
      {[](Platform::D3DCaps& c) { c.deviceType = Platform::D3DDEVTYPE_REF; }, "DX Error: Not a hardware device"},
      {[](Platform::D3DCaps& c) { c.caps2 = 0; }, "DX Error: Full screen gamma not supported"},
      {[](Platform::D3DCaps& c) { c.caps2 |= Platform::D3DCAPS2_NO2DDURING3DSCENE; },
       "DX Error: No 2D during 3D scene"},
      {[](Platform::D3DCaps& c) { c.textureCaps = Platform::D3DPTEXTURECAPS_POW2; },
       "DX Error: Textures don't support alpha"},
      {[](Platform::D3DCaps& c) { c.textureCaps |= Platform::D3DPTEXTURECAPS_SQUAREONLY; },
       "DX Error: Textures must be square"},
      {[](Platform::D3DCaps& c) { c.maxTextureWidth = 799; }, "DX Error: Textures have maximum width"},
      {[](Platform::D3DCaps& c) { c.maxTextureHeight = 599; }, "DX Error: Textures have maximum height"},
      // Two defects at once: the earlier check wins.
      {[](Platform::D3DCaps& c) {
         c.caps2 = 0;
         c.maxTextureWidth = 1;
       },
       "DX Error: Full screen gamma not supported"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one defect from carrying over into the next.
    Platform::D3DCaps caps = good;
    c.spoil(caps);
    try {
      Qel::D3DDisplayStart::CheckCaps(caps);
      // CheckCaps reports by throwing, so getting here means that it accepted the defect.
      ADD_FAILURE() << "no failure for " << c.text;
    } catch (const Qel::D3DDisplayStart::Failure& failure) {
      EXPECT_STREQ(c.text, failure.what());
    }
  }
}

// A closed device answers queries with zero, None or null and refuses actions with a status, so
// calling it before Open is allowed.
TEST(D3DDisplayDeviceClosedTest, RefusesEverythingWithoutADevice) {
  D3DDisplayDevice device;
  EXPECT_EQ(0, device.GetWidth());
  EXPECT_EQ(PixelFormat::None, device.GetPixelFormat());
  EXPECT_EQ(0, device.GetCapabilities());
  EXPECT_EQ(nullptr, device.GetBackBuffer());
  EXPECT_EQ(DisplayStatus::NoDevice, device.Clear(nullptr, Color::Black()));
  EXPECT_EQ(DisplayStatus::NoDevice, device.BeginFrame());
  EXPECT_EQ(DisplayStatus::NoDevice, device.EndFrame());
  EXPECT_EQ(DisplayStatus::NoDevice, device.Present());
  EXPECT_EQ(DisplayStatus::NoDevice, device.SetGamma(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(Point(0, 0), device.GetCursorPosition());
  EXPECT_EQ(1, device.SetCursorImage(nullptr, Point()));
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurface(8, 8, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
  // Kind 2 gives Failed although the device is closed too, so the kind is checked before the
  // device.
  EXPECT_EQ(nullptr, device.CreateSurface(8, 8, PixelFormat::A8R8G8B8, 2));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  // Options without the layer's entry object.
  Qel::D3DDeviceOptions options;
  // Open fails with 1 both for missing options and for options left at their defaults.
  EXPECT_EQ(1, device.Open(64, 64, PixelFormat::X8R8G8B8, false, nullptr));
  EXPECT_EQ(1, device.Open(64, 64, PixelFormat::X8R8G8B8, false, &options));
}

// Tests on a real OpenGL window (a small one: the virtual display renders in
// software).
class D3DDisplayTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  // The size comes from members, not from the constants, so that a derived fixture can change it
  // before calling this. Open returns an empty string on success and otherwise the reason, which
  // becomes the skip message.
  void SetUp() override {
    const std::string why = display.Open(width, height);
    if (!why.empty()) GTEST_SKIP() << why;
  }

  D3DDisplayDevice& device() { return display.Device(); }

  // A surface of `kind` from A8R8G8B8 pixels.
  std::unique_ptr<DrawingSurface> FromPixels(const std::vector<uint32_t>& pixels, int w, int h, int kind,
                                             const Color& key = Color::Transparent(),
                                             const PixelFormat& format = PixelFormat::A8R8G8B8) {
    // The pitch of w * 4 assumes tightly packed 4-byte pixels, so the format passed in has to be a
    // 32-bit one.
    return device().CreateSurfaceFromPixels(pixels.data(), w, h, w * 4, format, kind, key);
  }

  // A failed ASSERT returns from this helper alone, and the calling test goes on. Clearing comes
  // before the frame is begun, so Clear has to work outside a frame.
  void BeginFrame(uint32_t clear = kBlack) {
    ASSERT_EQ(0, device().Clear(nullptr, Color(clear)));
    ASSERT_EQ(0, device().BeginFrame());
  }

  int width = kWidth;
  int height = kHeight;
  // The tests keep their surfaces in locals, which are destroyed before this member and the device
  // it owns.
  QelTest::OpenGLDisplay display;
};

TEST_F(D3DDisplayTest, OpensOnceWithAlphaAndACursor) {
  EXPECT_EQ(kWidth, device().GetWidth());
  EXPECT_EQ(kHeight, device().GetHeight());
  EXPECT_EQ(PixelFormat::X8R8G8B8, device().GetPixelFormat());
  EXPECT_EQ(3, device().GetCapabilities());
  ASSERT_NE(nullptr, dynamic_cast<Qel::D3DBackBuffer*>(device().GetBackBuffer()));
  Platform::Direct3DDevice8* first = device().GetDevice();
  Qel::D3DDeviceOptions options;
  // A second Open is refused and changes nothing: the device pointer and the size stay as they
  // were.
  EXPECT_EQ(1, device().Open(32, 32, PixelFormat::X8R8G8B8, false, &options));
  EXPECT_EQ(first, device().GetDevice());
  EXPECT_EQ(kWidth, device().GetWidth());
}

TEST_F(D3DDisplayTest, KindsMakeTexturesOrPlainSurfaces) {
  // The kind decides the class: Plain gives a system-memory surface, Default and Hardware give
  // textures.
  auto plain = device().CreateSurface(16, 8, PixelFormat::X8R8G8B8, Qel::SurfaceKind::Plain);
  auto image = device().CreateSurface(16, 8, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default);
  auto hardware = device().CreateSurface(16, 8, PixelFormat::A4R4G4B4, Qel::SurfaceKind::Hardware);
  EXPECT_STREQ(Qel::D3DSurface::kTypeName, plain->GetTypeName());
  EXPECT_STREQ(Qel::D3DTexture::kTypeName, image->GetTypeName());
  EXPECT_STREQ(Qel::D3DTexture::kTypeName, hardware->GetTypeName());
  EXPECT_EQ(PixelFormat::A4R4G4B4, hardware->GetPixelFormat());
  Qel::ClearEngineError();
  // A raw kind of 1 is refused even on an open device, with Failed as the cause.
  EXPECT_EQ(nullptr, device().CreateSurface(16, 8, PixelFormat::A8R8G8B8, 1));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
}

TEST_F(D3DDisplayTest, TexturesKeepTheirSizeWhileTheAllocationIsRounded) {
  auto texture = device().CreateSurface(100, 60, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(100, texture->GetWidth());
  EXPECT_EQ(60, texture->GetHeight());
  // Each side is rounded up to a power of two, 100 to 128 and 60 to 64.
  EXPECT_EQ(128, texture->GetAllocatedWidth());
  EXPECT_EQ(64, texture->GetAllocatedHeight());
  // A whole-surface lock covers the logical size only.
  const Rect outside(90, 50, 110, 60);
  int pitch = 0;
  // The right edge of 110 is within the 128 allocated columns but beyond the logical 100, so the
  // lock is refused.
  EXPECT_EQ(nullptr, texture->Lock(&outside, &pitch, DrawingSurface::LockRead));
}

TEST_F(D3DDisplayTest, FillingMakesKeyPixelsTransparentAndConverts) {
  const std::vector<uint32_t> pixels = {kRed, kMagenta, 0x80123456u, kWhite};
  auto keyed = FromPixels(pixels, 2, 2, Qel::SurfaceKind::Default, Color::Magenta());
  ASSERT_NE(nullptr, keyed);
  EXPECT_EQ(kRed, QelTest::SurfacePixel(*keyed, 0, 0));
  // A key pixel is stored as 0 in all channels, alpha included, so blending leaves it out later
  // without a key test.
  EXPECT_EQ(0u, QelTest::SurfacePixel(*keyed, 1, 0));
  // Pixels that do not match the key keep their own alpha, here 0x80.
  EXPECT_EQ(0x80123456u, QelTest::SurfacePixel(*keyed, 0, 1));
  // The same pixels into a 16-bit plain surface, without a key.
  auto plain = device().CreateSurfaceFromPixels(pixels.data(), 2, 2, 8, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Plain,
                                                Color::Transparent());
  ASSERT_NE(nullptr, plain);
  // No magenta key was given this time, so magenta is an ordinary colour.
  EXPECT_EQ(kMagenta, QelTest::SurfacePixel(*plain, 1, 0));
  // Rows shorter than the width and pixels without a code are refused.
  Qel::ClearEngineError();
  // Two 4-byte pixels need 8 bytes a row, and 4 are given.
  EXPECT_EQ(nullptr,
            device().CreateSurfaceFromPixels(pixels.data(), 2, 2, 4, PixelFormat::A8R8G8B8, 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  EXPECT_EQ(nullptr,
            device().CreateSurfaceFromPixels(pixels.data(), 2, 2, 8, PixelFormat::Indexed8, 0, Color::Transparent()));
}

TEST_F(D3DDisplayTest, OutOfTextureMemoryReachesTheCaller) {
  // With a limit of 0 no texture fits, and the caller should see OutOfMemory rather than a general
  // Failed.
  display.Layer().SetTextureMemoryLimit(0);
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device().CreateSurface(8, 8, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default));
  EXPECT_EQ(DisplayStatus::OutOfMemory, Qel::GetEngineError());
  // A surface filled from pixels reports the cause inside it.
  Qel::SetEngineError(0);
  EXPECT_EQ(nullptr, FromPixels({kRed}, 1, 1, Qel::SurfaceKind::Default));
  EXPECT_EQ(DisplayStatus::OutOfMemory, Qel::GetEngineError());
  // Plain surfaces live in system memory.
  EXPECT_NE(nullptr, FromPixels({kRed}, 1, 1, Qel::SurfaceKind::Plain));
}

TEST_F(D3DDisplayTest, TexturesBlendByTheirAlpha) {
  // Red and half-transparent white form the upper row; fully transparent white and green form the
  // lower one.
  auto sprite = FromPixels({kRed, 0x80FFFFFFu, 0x00FFFFFFu, kGreen}, 2, 2, Qel::SurfaceKind::Default);
  ASSERT_NE(nullptr, sprite);
  BeginFrame(0xFF000000u);
  EXPECT_EQ(0, sprite->Blit(device().GetBackBuffer(), Point(10, 20)));
  EXPECT_EQ(0, device().EndFrame());
  EXPECT_EQ(kRed, display.Pixel(10, 20));
  const uint32_t half = display.Pixel(11, 20);
  // White at alpha 0x80 over black gives about 128. The slack of 2 allows for rounding in the
  // renderer.
  EXPECT_NEAR(128, static_cast<int>((half >> 16) & 255), 2);
  // The texel is white but has alpha 0, so the black background stays.
  EXPECT_EQ(kBlack, display.Pixel(10, 21));
  EXPECT_EQ(kGreen, display.Pixel(11, 21));
  EXPECT_EQ(kBlack, display.Pixel(12, 20));
  EXPECT_EQ(0, device().Present());
}

TEST_F(D3DDisplayTest, ADestinationAreaScalesTheTexture) {
  // A 2 x 2 texture into a 4 x 2 area: scale 2 by 1.
  auto sprite = FromPixels({kRed, kGreen, kBlue, kWhite}, 2, 2, Qel::SurfaceKind::Default);
  BeginFrame();
  const Rect area(10, 10, 14, 12);
  EXPECT_EQ(0, DrawingSurface::Blit(sprite.get(), device().GetBackBuffer(), nullptr, &area));
  // And 2 by 2 into a 4 x 4 area.
  const Rect twice(20, 20, 24, 24);
  EXPECT_EQ(0, DrawingSurface::Blit(sprite.get(), device().GetBackBuffer(), nullptr, &twice));
  EXPECT_EQ(0, device().EndFrame());
  // Scaled drawing filters between texels: the ends keep their colours, the
  // pixels between them mix the two neighbours.
  const std::vector<uint32_t> wide = display.Read(Rect(10, 10, 14, 12));
  // Read returns the rows from top to bottom, four pixels each here, so wide[4] begins the second
  // row.
  EXPECT_EQ(kRed, wide[0]);
  EXPECT_EQ(kGreen, wide[3]);
  EXPECT_EQ(kBlue, wide[4]);
  EXPECT_EQ(kWhite, wide[7]);
  // Going right, red fades and green grows. Comparing just the order leaves the exact filter
  // weights open.
  EXPECT_GT((wide[1] >> 16) & 255, (wide[2] >> 16) & 255);
  EXPECT_LT((wide[1] >> 8) & 255, (wide[2] >> 8) & 255);
  // Right and bottom edges are exclusive: the area 10 to 14 by 10 to 12 ends at column 13 and row
  // 11.
  EXPECT_EQ(kBlack, display.Pixel(14, 10));
  EXPECT_EQ(kBlack, display.Pixel(10, 12));
  const std::vector<uint32_t> big = display.Read(Rect(20, 20, 24, 24));
  // The corners of a 4 x 4 read-back are at 0, 3, 12 and 15.
  EXPECT_EQ(kRed, big[0]);
  EXPECT_EQ(kGreen, big[3]);
  EXPECT_EQ(kBlue, big[12]);
  EXPECT_EQ(kWhite, big[15]);
}

TEST_F(D3DDisplayTest, PlainSurfacesTakeTheDeviceCopyOrTheScratchTexture) {
  // Same format and size as the back buffer, no key: the device copy.
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight), 0xFF204060u);
  // This pixel tells the two paths apart: the device copy carries it over, while keyed drawing
  // leaves it out.
  pixels[0] = kMagenta;
  auto plain =
      FromPixels(pixels, kWidth, kHeight, Qel::SurfaceKind::Plain, Color::Transparent(), PixelFormat::X8R8G8B8);
  BeginFrame(kWhite);
  EXPECT_EQ(0, DrawingSurface::Blit(plain.get(), device().GetBackBuffer(), nullptr, nullptr));
  EXPECT_EQ(0xFF204060u, display.Pixel(5, 5));
  EXPECT_EQ(kMagenta, display.Pixel(0, 0));
  // With a key it goes through the scratch texture and leaves key pixels out.
  device().Clear(nullptr, Color(kWhite));
  // Format and size still match the back buffer, so the key alone rules out the device copy. The
  // new white background is what must show through at (0, 0).
  plain->SetColorKey(Color::Magenta());
  EXPECT_EQ(0, DrawingSurface::Blit(plain.get(), device().GetBackBuffer(), nullptr, nullptr));
  EXPECT_EQ(0, device().EndFrame());
  EXPECT_EQ(0xFF204060u, display.Pixel(5, 5));
  EXPECT_EQ(kWhite, display.Pixel(0, 0));
}

TEST_F(D3DDisplayTest, CopiesBetweenPlainSurfacesAndTextures) {
  auto plain = FromPixels({kRed, kMagenta, kBlue, kGreen}, 2, 2, Qel::SurfaceKind::Plain);
  auto texture = device().CreateSurface(4, 4, PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default);
  // Pixel (1, 0) lands on (3, 2). No magenta key is set yet, so the magenta arrives unchanged.
  EXPECT_EQ(0, plain->Copy(texture.get(), Point(2, 2)));
  EXPECT_EQ(kMagenta, QelTest::SurfacePixel(*texture, 3, 2));
  plain->SetColorKey(Color::Magenta());
  EXPECT_EQ(0, plain->Blit(texture.get(), Point(0, 0)));
  // The same magenta pixel now reads 0, because the blit honours the key set just before.
  EXPECT_EQ(0u, QelTest::SurfacePixel(*texture, 1, 0));
  // Texture back into a plain surface of another format.
  auto target = device().CreateSurface(4, 4, PixelFormat::R5G6B5, Qel::SurfaceKind::Plain);
  EXPECT_EQ(0, texture->Copy(target.get(), Point(0, 0)));
  // Blue went from (0, 1) to (2, 3) in the first copy. In R5G6B5 it is 31 of 31, which reads back
  // as a full 255.
  EXPECT_EQ(kBlue, QelTest::SurfacePixel(*target, 2, 3));
}

TEST_F(D3DDisplayTest, GammaRampsFollowTheFactors) {
  EXPECT_EQ(0, device().SetGamma(1.0f, 0.5f, 0.0f));
  Platform::D3DGammaRamp ramp;
  display.Layer().GetGammaRamp(ramp);
  for (int i = 0; i < 256; ++i) {
    // Multiplying by 257 stretches a byte over 16 bits, so 255 becomes 65535. The halved ramp
    // rounds halves up: entry 1 is 128.5 and becomes 129.
    EXPECT_EQ(i * 257, ramp.red[static_cast<size_t>(i)]);
    EXPECT_EQ(static_cast<int>(std::round(i * 257 * 0.5)), ramp.green[static_cast<size_t>(i)]);
    EXPECT_EQ(0, ramp.blue[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(0, device().LockGamma(1.0f, 1.0f, 1.0f));
  // After LockGamma a change is refused with 1, and the locked ramp stays, with 65535 at its top.
  EXPECT_EQ(1, device().SetGamma(0.5f, 0.5f, 0.5f));
  display.Layer().GetGammaRamp(ramp);
  EXPECT_EQ(65535, ramp.green[255]);
}

TEST_F(D3DDisplayTest, CursorImagesAreFittedTo32Or64Pixels) {
  // This refers to the layer's live state, so the checks below see the cursor that was set last.
  const auto& cursor = display.Layer().GetCursorState();
  // A 40 x 20 image is copied into a 64 x 32 cursor.
  std::vector<uint32_t> pixels(40 * 20, kRed);
  auto image = FromPixels(pixels, 40, 20, Qel::SurfaceKind::Default);
  EXPECT_EQ(0, device().SetCursorImage(image.get(), Point(3, 4)));
  // A width of 40 does not fit into 32 and goes up to 64, while a height of 20 fits into 32. Each
  // side is chosen on its own.
  EXPECT_EQ(64, cursor.width);
  EXPECT_EQ(32, cursor.height);
  EXPECT_EQ(3, cursor.hotSpotX);
  EXPECT_EQ(kRed, cursor.argb[0]);
  EXPECT_EQ(0u, cursor.argb[40]);  // outside the image: transparent
  // The first pixel of row 20, just below the image, is transparent too.
  EXPECT_EQ(0u, cursor.argb[64 * 20]);
  // Too wide.
  auto wide = FromPixels(std::vector<uint32_t>(65 * 10, kRed), 65, 10, Qel::SurfaceKind::Default);
  // 65 is one more than the largest cursor side.
  EXPECT_EQ(1, device().SetCursorImage(wide.get(), Point()));
  // A 32 x 32 A8R8G8B8 plain surface is taken as it is.
  auto exact = FromPixels(std::vector<uint32_t>(32 * 32, kBlue), 32, 32, Qel::SurfaceKind::Plain);
  EXPECT_EQ(0, device().SetCursorImage(exact.get(), Point(31, 31)));
  EXPECT_EQ(32, cursor.width);
  EXPECT_EQ(32, cursor.height);
  EXPECT_EQ(kBlue, cursor.argb[100]);
  // ShowCursor and HideCursor both return 1 here although they take effect, so their result is not
  // the 0-for-success code of the calls around them.
  EXPECT_EQ(1, device().ShowCursor());
  EXPECT_TRUE(cursor.visible);
  BeginFrame();
  EXPECT_EQ(0, device().EndFrame());
  EXPECT_EQ(0, device().Present());
  EXPECT_EQ(1, device().HideCursor());
  EXPECT_FALSE(cursor.visible);
}

TEST_F(D3DDisplayTest, ALostDeviceSkipsFramesAndTexturesSurviveTheReset) {
  auto sprite = FromPixels({kRed, kGreen, kBlue, kWhite}, 2, 2, Qel::SurfaceKind::Default);
  BeginFrame();
  sprite->Blit(device().GetBackBuffer(), Point(4, 4));
  device().EndFrame();
  device().Present();

  // The device is lost and may not be reset yet, so frames are refused with NoDevice until
  // AllowReset.
  display.Layer().Lose(false);
  EXPECT_EQ(DisplayStatus::NoDevice, device().BeginFrame());
  EXPECT_EQ(DisplayStatus::NoDevice, device().Present());
  display.Layer().AllowReset();
  // Trying the next frame is enough to recover; the caller makes no explicit reset call.
  BeginFrame();
  EXPECT_NE(nullptr, device().GetBackBuffer());
  EXPECT_EQ(0, sprite->Blit(device().GetBackBuffer(), Point(4, 4)));
  EXPECT_EQ(0, device().EndFrame());
  // The sprite was not filled again, so these pixels show that its contents survived the reset.
  EXPECT_EQ((std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}), display.Read(Rect(4, 4, 6, 6)));
  EXPECT_EQ(0, device().Present());
}

TEST_F(D3DDisplayTest, AFailedBackBufferRebuildSkipsTheFrameCleanly) {
  // After the reset no texture can be made, so the back buffer's scratch
  // texture is missing.
  display.Layer().Lose(true);
  display.Layer().SetTextureMemoryLimit(0);
  // No AllowReset was needed: after Lose(true) the reset itself goes through, and the frame fails
  // in the rebuild that follows.
  EXPECT_EQ(DisplayStatus::NoDevice, device().BeginFrame());
  // The back buffer goes away when its rebuild fails, and the width reads 0 as on a closed device.
  // Callers should ask for the back buffer again each frame instead of keeping the pointer.
  EXPECT_EQ(nullptr, device().GetBackBuffer());
  EXPECT_EQ(0, device().GetWidth());
  // Ending a frame that never began has to be tolerated; the result is left unchecked.
  device().EndFrame();
  // Memory is still short, so a second attempt fails in the same way instead of running without a
  // back buffer.
  EXPECT_EQ(DisplayStatus::NoDevice, device().BeginFrame());
  // Memory comes back: the next frame rebuilds it.
  display.Layer().SetTextureMemoryLimit(std::uint64_t{1} << 30);
  // The earlier failures are not final: this call tries the rebuild again and succeeds.
  EXPECT_EQ(0, device().BeginFrame());
  EXPECT_NE(nullptr, device().GetBackBuffer());
  EXPECT_EQ(0, device().EndFrame());
}

// A shape's bitmap starts black, and every pixel of the line's colour takes
// that colour: a coloured line draws only its own pixels, a black one colours
// its whole box, the last point (which the line leaves out) too.
TEST_F(D3DDisplayTest, BlackLinesColourTheirWholeBox) {
  BeginFrame(kWhite);
  auto* back = device().GetBackBuffer();
  EXPECT_EQ(0, back->DrawLine(Point(10, 10), Point(20, 10), 1, Color(255, 0, 0, 255)));
  EXPECT_EQ(0, back->DrawLine(Point(10, 12), Point(20, 14), 1, Color(255, 0, 0, 255)));
  EXPECT_EQ(0, back->DrawLine(Point(30, 20), Point(40, 24), 1, Color(0, 0, 0, 255)));
  EXPECT_EQ(0, device().EndFrame());
  // The strip starts one column left of the line, so row[x] is screen column 9 + x, and row[11] is
  // column 20, the end point.
  const auto row = display.Read(Rect(9, 10, 22, 11));
  EXPECT_EQ(kWhite, row[0]);
  for (int x = 1; x <= 10; ++x) EXPECT_EQ(kRed, row[static_cast<size_t>(x)]) << x;
  EXPECT_EQ(kWhite, row[11]);  // the last point is not drawn
  // The slanted red line leaves the rest of its box alone.
  EXPECT_EQ(kRed, display.Pixel(10, 12));
  // This point and the next lie in the red line's box, columns 10 to 20 and rows 12 to 14, but off
  // the line itself.
  EXPECT_EQ(kWhite, display.Pixel(19, 12));
  EXPECT_EQ(kWhite, display.Pixel(10, 14));
  // The slanted black line's box is black from corner to corner.
  for (const Point at : {Point(30, 20), Point(40, 20), Point(30, 24), Point(40, 24), Point(35, 22)}) {
    EXPECT_EQ(kBlack, display.Pixel(at.x, at.y)) << at.x << "," << at.y;
  }
  // The box includes both end points, so it stops at column 40 and row 24; the pixels just past
  // them keep the background.
  EXPECT_EQ(kWhite, display.Pixel(41, 24));
  EXPECT_EQ(kWhite, display.Pixel(30, 25));
}

TEST_F(D3DDisplayTest, ShapesFillWithTheirAlphaAndRefuseOversizedBoxes) {
  BeginFrame(kWhite);
  auto* back = device().GetBackBuffer();
  const Rect box(4, 4, 14, 14);
  // A black outline around a transparent inside.
  EXPECT_EQ(0, back->DrawRectangle(&box, 1, Color(0, 0, 0, 255), Color(0, 0, 0, 0)));
  const Rect second(20, 4, 30, 14);
  // Same colour for line and fill: both drawn.
  EXPECT_EQ(0, back->DrawRectangle(&second, 1, Color(0, 0, 255, 255), Color(0, 0, 255, 255)));
  // A right triangle: a point is inside while (x - 40) + (y - 4) stays below 10. (43, 7) gives 6
  // and is filled, (49, 12) gives 17 and keeps the white background.
  const Point triangle[3] = {{40, 4}, {50, 4}, {40, 14}};
  EXPECT_EQ(0, back->DrawPolygon(triangle, 3, 1, Color(255, 0, 0, 255), Color(0, 255, 0, 255)));
  EXPECT_EQ(0, back->DrawEllipse(Rect(4, 20, 24, 40), 1, Color(255, 0, 0, 255), Color(0, 255, 0, 255)));
  // A black fill also takes the pixels the ellipse leaves untouched: its box's corners.
  EXPECT_EQ(0, back->DrawEllipse(Rect(30, 20, 50, 40), 1, Color(255, 0, 0, 255), Color(0, 0, 0, 255)));
  const Point far[2] = {{0, 0}, {600, 0}};
  EXPECT_EQ(1, back->DrawPolyline(far, 2, 1, Color::White()));
  EXPECT_EQ(1, back->DrawPolyline(far, 1, 1, Color::White()));
  EXPECT_EQ(1, back->DrawPolygon(far, 2, 1, Color::White(), Color::White()));
  EXPECT_EQ(0, device().EndFrame());
  EXPECT_EQ(kBlack, display.Pixel(4, 4));
  // The right edge of 14 is exclusive, so the outline's last column is 13.
  EXPECT_EQ(kBlack, display.Pixel(13, 8));
  // The fill has alpha 0, so the inside keeps the white background although its colour channels
  // are black.
  EXPECT_EQ(kWhite, display.Pixel(8, 8));
  EXPECT_EQ(kBlue, display.Pixel(20, 4));
  EXPECT_EQ(kBlue, display.Pixel(25, 8));
  EXPECT_EQ(kGreen, display.Pixel(43, 7));
  EXPECT_EQ(kWhite, display.Pixel(49, 12));
  EXPECT_EQ(kGreen, display.Pixel(14, 30));
  EXPECT_EQ(kWhite, display.Pixel(4, 20));
  EXPECT_EQ(kBlack, display.Pixel(30, 20));
  EXPECT_EQ(kBlack, display.Pixel(49, 39));
  EXPECT_EQ(kBlack, display.Pixel(40, 30));
}

// The wide window needed to see the scratch texture's second piece.
class D3DWideDisplayTest : public D3DDisplayTest {
 protected:
  void SetUp() override {
    // Both values have to be set before the base SetUp, which opens the window with them.
    width = 720;
    height = 8;
    D3DDisplayTest::SetUp();
  }
};

TEST_F(D3DWideDisplayTest, WidePlainSurfacesAreDrawnInPieces) {
  // 700 x 4, keyed: pieces of 512 and 188 pixels.
  std::vector<uint32_t> pixels(700 * 4);
  for (int y = 0; y < 4; ++y) {
    // Each pixel carries its own column number, so a piece drawn from the wrong offset shows up at
    // once: column 599 has to read 0xFF000257.
    for (int x = 0; x < 700; ++x) pixels[static_cast<size_t>(y * 700 + x)] = 0xFF000000u | static_cast<uint32_t>(x);
  }
  // Column 600 lies 88 pixels into the second piece, so the key has to work there and not just in
  // the first one.
  pixels[600] = kMagenta;
  auto plain = FromPixels(pixels, 700, 4, Qel::SurfaceKind::Plain, Color::Transparent(), PixelFormat::X8R8G8B8);
  plain->SetColorKey(Color::Magenta());
  BeginFrame(kWhite);
  EXPECT_EQ(0, plain->Blit(device().GetBackBuffer(), Point(10, 2)));
  const auto row = display.Read(Rect(10, 2, 710, 3));
  // 511 and 512 are the two sides of the seam, 599 and 601 the neighbours of the key pixel, 0 and
  // 699 the ends of the row.
  for (int x : {0, 511, 512, 599, 601, 699})
    EXPECT_EQ(0xFF000000u | static_cast<uint32_t>(x), row[static_cast<size_t>(x)]) << x;
  EXPECT_EQ(kWhite, row[600]);
  // The surface is drawn from column 10 and is 700 wide, so column 710 is the first one past it.
  // The unused rest of the second piece must not be drawn.
  EXPECT_EQ(kWhite, display.Pixel(710, 2));
  // The first piece fails, the second draws: the failure is still reported,
  // since a third of the picture is missing.
  display.Layer().FailNextDraws(1);
  EXPECT_EQ(1, plain->Blit(device().GetBackBuffer(), Point(10, 2)));
  display.Layer().FailNextDraws(0);
  // With failures switched off the same blit succeeds within the same frame, so a failed piece
  // leaves nothing behind that blocks later draws.
  EXPECT_EQ(0, plain->Blit(device().GetBackBuffer(), Point(10, 2)));
  EXPECT_EQ(0, device().EndFrame());
}

}  // namespace
