/*
 * Runs SDLDisplayDevice and SDLSurface against a headless video host and checks results by return
 * code (0 for success, 1 for refusal), by engine error and by reading pixels back. Most tests open
 * the fixture's device in one mode, clear or blit into the back buffer and compare raw pixel
 * values there. The present tests go one step further: Present carries changed tiles from the back
 * buffer to the front buffer, and the tests check both the reported areas and the front pixels.
 * Blit functions are registered globally around each fixture test, so surfaces can be drawn only
 * between SetUp and TearDown.
 */
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <vector>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/CompressedSurface.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "QelSDK/src/surface/SurfaceLock.h"

namespace {

using Qel::Color;
using Qel::DisplayStatus;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;
using Qel::Rect;
using Qel::SDLDisplayDevice;
using Qel::SDLSurface;

// googletest builds a new fixture for each test, so every test starts with a closed device and no
// state left by another one. The device is a member and therefore outlives TearDown; it is
// destroyed after the blit functions are unregistered.
class SDLDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless host has to be chosen before a device is opened, which is why it happens here
    // and not in Open.
    QelTest::UseHeadlessVideo();
    SDLSurface::RegisterBlitFunctions();
  }
  void TearDown() override { SDLSurface::UnregisterBlitFunctions(); }

  void Open(int mode, const PixelFormat& format = PixelFormat(16)) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test body goes on with
    // a closed device and reports further failures.
    ASSERT_EQ(0, device.Open(800, 600, format, false, &mode));
  }

  // A pixel of the back buffer, read through a lock.
  uint32_t ScreenPixel(int x, int y) {
    Qel::SurfaceLock lock(device.GetBackBuffer(), DrawingSurface::LockRead);
    // This has to be an EXPECT, because googletest allows ASSERT macros only in functions that
    // return void.
    EXPECT_NE(nullptr, lock.GetPixels());
    const int bytes = device.GetPixelFormat().GetBytesPerPixel();
    uint32_t pixel = 0;
    // Only the bytes of one pixel are copied over a zeroed value. On a little-endian machine a
    // 16-bit pixel thus compares directly with a value such as 0xF800, while a 32-bit pixel also
    // brings its top byte, which the tests mask off with 0xFFFFFF.
    std::memcpy(&pixel, static_cast<uint8_t*>(lock.GetPixels()) + y * lock.GetPitch() + x * bytes,
                static_cast<size_t>(bytes));
    return pixel;
  }

  std::unique_ptr<DrawingSurface> FromPixels(const std::vector<uint32_t>& pixels, int width, int height,
                                             const PixelFormat& format, const Color& key) {
    // The pitch is fixed at four bytes per pixel, so this helper suits 32-bit source data only.
    // The vector must hold width * height entries, row by row: for a 2x2 image, entry 2 is pixel
    // (0, 1).
    return device.CreateSurfaceFromPixels(pixels.data(), width, height, width * 4, format, Qel::SurfaceKind::Default,
                                          key);
  }

  SDLDisplayDevice device;
};

TEST_F(SDLDisplayTest, ClosedDeviceRefusesEverything) {
  EXPECT_EQ(0, device.GetWidth());
  EXPECT_EQ(PixelFormat::None, device.GetPixelFormat());
  EXPECT_EQ(nullptr, device.GetBackBuffer());
  EXPECT_EQ(1, device.Clear(nullptr, Color::Black()));
  EXPECT_EQ(1, device.Present());
  EXPECT_EQ(1, device.SetGamma(1.0f, 1.0f, 1.0f));
  // The error is a shared value that outlasts calls, so it is cleared first; the NoDevice seen
  // next then comes from the factory and not from an earlier call.
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurface(4, 4, PixelFormat::R5G6B5, 0));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
  const uint32_t pixel = 0;
  EXPECT_EQ(nullptr, device.CreateSurfaceFromPixels(&pixel, 1, 1, 4, PixelFormat::A8R8G8B8, 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
}

TEST_F(SDLDisplayTest, OpensOnceInTheRequestedDepth) {
  // The mode is passed by pointer. A value the device does not know is refused, and the device
  // stays closed, so the Open that follows can still succeed.
  const int unknown = 3;
  EXPECT_EQ(1, device.Open(800, 600, PixelFormat(16), false, &unknown));
  Open(SDLDisplayDevice::ModeSoftware);
  EXPECT_EQ(800, device.GetWidth());
  EXPECT_EQ(600, device.GetHeight());
  EXPECT_EQ(PixelFormat::R5G6B5, device.GetPixelFormat());
  EXPECT_EQ(0, device.GetCapabilities());
  const int mode = SDLDisplayDevice::ModeSoftwareAlpha;
  // A second Open on an open device is refused before it changes anything: the width stays 800,
  // and the capabilities stay 0, where the alpha mode asked for here would report 1.
  EXPECT_EQ(1, device.Open(640, 480, PixelFormat(32), false, &mode));
  EXPECT_EQ(800, device.GetWidth());
  EXPECT_EQ(0, device.GetCapabilities());
  EXPECT_EQ(0, device.BeginFrame());
  EXPECT_EQ(0, device.EndFrame());
  EXPECT_EQ(0, device.Present());
  EXPECT_EQ(0, device.SetCursorImage(nullptr, Point()));
  EXPECT_EQ(0, device.ShowCursor());
  EXPECT_EQ(0, device.HideCursor());
  // No image files on this renderer: null, and the last error is left alone.
  Qel::SetEngineError(77);
  EXPECT_EQ(nullptr, device.CreateSurfaceFromFile("x.bmp", 0, Color::Transparent()));
  const uint8_t bmp[2] = {'B', 'M'};
  EXPECT_EQ(nullptr, device.CreateSurfaceFromFileInMemory(bmp, sizeof bmp, 0, Color::Transparent()));
  EXPECT_EQ(77, Qel::GetEngineError());
  Qel::ClearEngineError();
  EXPECT_EQ(Point(0, 0), device.GetCursorPosition());
}

TEST_F(SDLDisplayTest, CapabilitiesFollowTheMode) {
  // A fresh device is needed per mode, because an open device refuses to be opened again.
  for (int mode :
       {SDLDisplayDevice::ModeHardware, SDLDisplayDevice::ModeSoftware, SDLDisplayDevice::ModeSoftwareAlpha}) {
    SDLDisplayDevice each;
    ASSERT_EQ(0, each.Open(320, 200, PixelFormat(16), false, &mode)) << mode;
    EXPECT_EQ(mode == SDLDisplayDevice::ModeSoftwareAlpha ? 1 : 0, each.GetCapabilities()) << mode;
  }
  // A null mode pointer is allowed and leaves the choice to the device, which then reports no
  // alpha capability.
  SDLDisplayDevice defaultMode;
  EXPECT_EQ(0, defaultMode.Open(320, 200, PixelFormat(16), false, nullptr));
  EXPECT_EQ(0, defaultMode.GetCapabilities());
}

TEST_F(SDLDisplayTest, ClearFillsTheBackBuffer) {
  Open(SDLDisplayDevice::ModeSoftware);
  EXPECT_EQ(0, device.Clear(nullptr, Color(255, 0, 0, 255)));
  // Full red in 5-6-5 is 31 << 11, or 0xF800. Reading the far corner shows that a null area means
  // the whole buffer.
  EXPECT_EQ(0xF800u, ScreenPixel(799, 599));
  // Right and bottom are exclusive: the area covers 10 to 19 on both axes, so (15, 15) turns black
  // while (20, 20) keeps its red.
  const Rect area(10, 10, 20, 20);
  EXPECT_EQ(0, device.Clear(&area, Color::Black(PixelFormat::R5G6B5)));
  EXPECT_EQ(0x0000u, ScreenPixel(15, 15));
  EXPECT_EQ(0xF800u, ScreenPixel(20, 20));
  EXPECT_EQ(0, device.GetBackBuffer()->DrawRectangle(&area, 1, Color::Black(), Color(0, 0, 255, 255)));
  // (19, 10) is the last column and first row inside the area, so it shows that the rectangle
  // reaches its edge. Full blue in 5-6-5 is 31, or 0x001F.
  EXPECT_EQ(0x001Fu, ScreenPixel(19, 10));
}

TEST_F(SDLDisplayTest, PresentShowsOnlyTheChangedTiles) {
  for (int mode : {SDLDisplayDevice::ModeHardware, SDLDisplayDevice::ModeSoftwareAlpha}) {
    SDLDisplayDevice each;
    ASSERT_EQ(0, each.Open(800, 600, PixelFormat(16), false, &mode)) << mode;
    // The headless host's screen shows its pixels, so the game draws off-screen.
    DrawingSurface* front = each.GetFrontBuffer();
    ASSERT_NE(nullptr, front);
    ASSERT_NE(front, each.GetBackBuffer());
    const Rect whole(0, 0, 800, 600);
    const Color grey(128, 128, 128, 255);
    EXPECT_EQ(0, each.Clear(nullptr, grey));
    EXPECT_EQ(0, each.Present());  // the first frame is shown whole
    EXPECT_EQ(std::vector<Rect>{whole}, each.GetPresentedAreas());
    // The buffer is drawn again with equal pixels. An empty list afterwards means Present compares
    // content and does not merely note that something was drawn.
    EXPECT_EQ(0, each.Clear(nullptr, grey));
    EXPECT_EQ(0, each.Present());  // the same frame again shows nothing
    EXPECT_TRUE(each.GetPresentedAreas().empty());
    // One changed pixel makes its whole tile appear. Tiles are 64 by 16: 130 / 64 and 40 / 16 both
    // give 2, so the tile starts at (128, 32) and ends at (192, 48).
    const Rect spot(130, 40, 131, 41);
    EXPECT_EQ(0, each.Clear(&spot, Color(255, 0, 0, 255)));
    EXPECT_EQ(0, each.Present());
    EXPECT_EQ(std::vector<Rect>{Rect(128, 32, 192, 48)}, each.GetPresentedAreas());
    {
      // This reads the front buffer, so it checks the copy itself and not just the reported area.
      // The inner block ends the lock before the next Present.
      Qel::SurfaceLock lock(front, DrawingSurface::LockRead);
      const auto* pixels = static_cast<const uint8_t*>(lock.GetPixels());
      ASSERT_NE(nullptr, pixels);
      uint16_t shown = 0;
      std::memcpy(&shown, pixels + 40 * lock.GetPitch() + 130 * 2, 2);
      EXPECT_EQ(0xF800u, shown);
    }
    // With whole frames on, the full area is reported even though nothing was drawn since the last
    // Present.
    each.SetPresentWholeFrames(true);
    EXPECT_EQ(0, each.Present());
    EXPECT_EQ(std::vector<Rect>{whole}, each.GetPresentedAreas());
  }
}

TEST_F(SDLDisplayTest, ALimitedFrameChangesOnlyItsAreaOfTheFrameShown) {
  Open(SDLDisplayDevice::ModeSoftwareAlpha);
  // The source vector is a temporary that is gone after this statement, so the later blit relies
  // on the surface having pixels of its own.
  auto white =
      FromPixels(std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu), 64, 64, PixelFormat::A8R8G8B8, Color::Transparent());
  const Rect area(10, 10, 20, 15);
  // Before anything was shown, and while the screen is stale, frames stay whole.
  device.LimitFrame(&area);
  EXPECT_EQ(0, device.Clear(nullptr, Color(255, 0, 0, 255)));
  // (30, 30) lies outside the limit and still turns red: with no frame shown yet, there is nothing
  // the rest of the buffer could be kept from, so the limit is not applied.
  EXPECT_EQ(0xF800u, ScreenPixel(30, 30));
  EXPECT_EQ(0, device.Present());
  device.LimitFrame(&area);
  // Now a frame has been shown, and the limit cuts both this clear and the blit below to x 10 to
  // 19 and y 10 to 14. The 64x64 white surface therefore reaches (19, 14), while (20, 14) and (9,
  // 10) keep the red of the frame shown.
  EXPECT_EQ(0, device.Clear(nullptr, Color::Black(device.GetPixelFormat())));
  EXPECT_EQ(0, white->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0xFFFFu, ScreenPixel(10, 10));
  EXPECT_EQ(0xFFFFu, ScreenPixel(19, 14));
  EXPECT_EQ(0xF800u, ScreenPixel(20, 14));
  EXPECT_EQ(0xF800u, ScreenPixel(9, 10));
  EXPECT_EQ(0, device.Present());
  // The limit is smaller than a tile, but areas are still reported in whole tiles: 10 to 19 by 10
  // to 14 falls in the first tile, 64 by 16.
  EXPECT_EQ(std::vector<Rect>{Rect(0, 0, 64, 16)}, device.GetPresentedAreas());
  // The limit lasts one frame.
  EXPECT_EQ(0, device.Clear(nullptr, Color::Black(device.GetPixelFormat())));
  EXPECT_EQ(0u, ScreenPixel(30, 30));
  // A stale screen can no longer vouch for the pixels outside the limit, so the limit is dropped
  // and the clear reaches (30, 30) again.
  device.MarkScreenStale();
  device.LimitFrame(&area);
  EXPECT_EQ(0, device.Clear(nullptr, Color(255, 0, 0, 255)));
  EXPECT_EQ(0xF800u, ScreenPixel(30, 30));
}

TEST_F(SDLDisplayTest, ALimitedFrameShowsTheChangedTilesWhereTheyAre) {
  Open(SDLDisplayDevice::ModeSoftwareAlpha);
  EXPECT_EQ(0, device.Clear(nullptr, Color::Black(device.GetPixelFormat())));
  EXPECT_EQ(0, device.Present());
  // An area off the tile grid, reaching into the last column of tiles.
  const Rect area(130, 40, 790, 60);
  device.LimitFrame(&area);
  // The first spot falls in the tile at (128, 48), the second in the one at (768, 32). That last
  // tile would end at 832 and is cut to the screen's 800.
  const Rect spots[] = {Rect(150, 50, 151, 51), Rect(780, 41, 781, 42)};
  for (const Rect& spot : spots) EXPECT_EQ(0, device.Clear(&spot, Color(255, 0, 0, 255)));
  EXPECT_EQ(0, device.Present());
  // Areas come row by row from the top, not in drawing order, so the spot drawn second is listed
  // first.
  EXPECT_EQ((std::vector<Rect>{Rect(768, 32, 800, 48), Rect(128, 48, 192, 64)}), device.GetPresentedAreas());
  Qel::SurfaceLock lock(device.GetFrontBuffer(), DrawingSurface::LockRead);
  const auto* pixels = static_cast<const uint8_t*>(lock.GetPixels());
  ASSERT_NE(nullptr, pixels);
  for (const Rect& spot : spots) {
    uint16_t shown = 0;
    // Checks each spot at its own place in the front buffer, which would go wrong if tiles were
    // copied relative to the limit's corner. The factor 2 is the size of a 16-bit pixel.
    std::memcpy(&shown, pixels + spot.top * lock.GetPitch() + spot.left * 2, 2);
    EXPECT_EQ(0xF800u, shown);
  }
}

TEST_F(SDLDisplayTest, LockingAnAreaPointsAtItsFirstPixel) {
  Open(SDLDisplayDevice::ModeSoftware);
  DrawingSurface* screen = device.GetBackBuffer();
  int pitch = 0;
  auto* whole = static_cast<uint8_t*>(screen->Lock(&pitch, DrawingSurface::LockRead));
  ASSERT_NE(nullptr, whole);
  // 800 pixels of two bytes each, with no padding at the end of a row.
  EXPECT_EQ(1600, pitch);
  screen->Unlock();
  const Rect area(3, 2, 10, 10);
  auto* part = static_cast<uint8_t*>(screen->Lock(&area, &pitch, DrawingSurface::LockReadWrite));
  // The offset is two rows and three pixels: 2 * 1600 + 3 * 2 = 3206. The first lock has ended by
  // now, so its pointer serves only as an address to compare with, and the test relies on the
  // buffer staying in place between locks.
  EXPECT_EQ(whole + 3206, part);
  screen->Unlock();
}

TEST_F(SDLDisplayTest, FactoriesRefuseBadRequests) {
  Open(SDLDisplayDevice::ModeSoftware);
  const uint32_t pixels[4] = {};
  // The error is cleared ahead of each refused request below, so that each Failed belongs to the
  // request just made.
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurface(4, 4, 2));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurfaceFromPixels(pixels, 2, 2, 8, PixelFormat::A8R8G8B8, 1, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  Qel::ClearEngineError();
  // Two 32-bit pixels need 8 bytes per row, so a pitch of 4 would make rows overlap.
  EXPECT_EQ(nullptr, device.CreateSurfaceFromPixels(pixels, 2, 2, 4, PixelFormat::A8R8G8B8, 0, Color::Transparent()));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError()) << "pitch shorter than a row";
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurface(4, 4, PixelFormat::Indexed4, 0));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  EXPECT_EQ(nullptr, device.CreateSurface(0, 4, PixelFormat::R5G6B5, 0));
  // Both of these kinds are accepted, unlike the bare 2 above. No format is given, so the surface
  // takes the display's own, here R5G6B5.
  auto kinds3 = device.CreateSurface(4, 4, Qel::SurfaceKind::Plain);
  auto kinds4 = device.CreateSurface(4, 4, Qel::SurfaceKind::Hardware);
  ASSERT_NE(nullptr, kinds3);
  ASSERT_NE(nullptr, kinds4);
  EXPECT_EQ(PixelFormat::R5G6B5, kinds4->GetPixelFormat());
  EXPECT_STREQ("Qel::SDLSurface", kinds3->GetTypeName());
}

TEST_F(SDLDisplayTest, KeyedSurfacesLeaveTheirKeyOut) {
  Open(SDLDisplayDevice::ModeSoftware);
  // The blue background is 0x001F in the buffer and occurs in neither image, so a pixel that was
  // left out can be told from one drawn black.
  device.Clear(nullptr, Color(0, 0, 255, 255));
  const std::vector<uint32_t> pixels = {0xFFFF00FF, 0xFF00FF00, 0xFF000000, 0xFFFF0000};
  auto keyed = FromPixels(pixels, 2, 2, PixelFormat::A8R8G8B8, Color::TransparentMagenta());
  // Color::Transparent() as key stands for no key at all, so this surface differs from the keyed
  // one only in that.
  auto plain = FromPixels(pixels, 2, 2, PixelFormat::A8R8G8B8, Color::Transparent());
  ASSERT_NE(nullptr, keyed);
  ASSERT_NE(nullptr, plain);
  EXPECT_TRUE(keyed->HasColorKey());
  EXPECT_FALSE(plain->HasColorKey());
  EXPECT_EQ(Color::Transparent(), plain->GetColorKey());
  EXPECT_EQ(0, keyed->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0, plain->Blit(device.GetBackBuffer(), Point(10, 0)));
  EXPECT_EQ(0x001Fu, ScreenPixel(0, 0));  // magenta left out
  EXPECT_EQ(0x07E0u, ScreenPixel(1, 0));
  EXPECT_EQ(0x0000u, ScreenPixel(0, 1));   // black is no key
  EXPECT_EQ(0xF81Fu, ScreenPixel(10, 0));  // unkeyed: magenta drawn
}

TEST_F(SDLDisplayTest, RemovingTheKeyDoesNotKeyBlack) {
  Open(SDLDisplayDevice::ModeSoftware);
  device.Clear(nullptr, Color(0, 0, 255, 255));
  const std::vector<uint32_t> pixels = {0xFF000000, 0xFFFF00FF};
  auto surface = FromPixels(pixels, 2, 1, PixelFormat::X8R8G8B8, Color::Magenta());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(Color::Magenta(), surface->GetColorKey());
  // Passing Transparent removes the key and does not install a new one. Black then covers the blue
  // at (0, 0), and the magenta that was keyed before is drawn at (1, 0).
  surface->SetColorKey(Color::Transparent());
  EXPECT_FALSE(surface->HasColorKey());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0x0000u, ScreenPixel(0, 0));
  EXPECT_EQ(0xF81Fu, ScreenPixel(1, 0));
}

TEST_F(SDLDisplayTest, BlitsDrawAtNaturalSizeAndClip) {
  Open(SDLDisplayDevice::ModeSoftware);
  device.Clear(nullptr, Color::Black());
  const std::vector<uint32_t> pixels(4, 0xFFFFFFFF);
  auto surface = FromPixels(pixels, 2, 2, PixelFormat::A8R8G8B8, Color::Transparent());
  // The target is 100 by 100 but the image 2 by 2. Nothing is stretched: pixels 100 and 101 are
  // white, and 102 stays black.
  const Rect larger(100, 100, 200, 200);
  EXPECT_EQ(0, DrawingSurface::Blit(surface.get(), device.GetBackBuffer(), nullptr, &larger));
  EXPECT_EQ(0xFFFFu, ScreenPixel(101, 101));
  EXPECT_EQ(0x0000u, ScreenPixel(102, 102));
  // Only the image's top-left pixel fits on the screen here; the rest is clipped and the call
  // still succeeds.
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(799, 599)));
  EXPECT_EQ(0xFFFFu, ScreenPixel(799, 599));
  // Both coordinates lie beyond the signed 16-bit range of -32768 to 32767. A blit that misses the
  // screen entirely counts as success.
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(-40000, 70000)));
  // Copies between SDL surfaces are not supported.
  EXPECT_EQ(1, surface->Copy(device.GetBackBuffer(), Point(0, 0)));
}

// In alpha mode the host blends a surface with alpha by its alpha alone and
// leaves its colour key out of the blit: an opaque pixel of the key colour is
// drawn, a transparent one is not.
TEST_F(SDLDisplayTest, AlphaModeBlendsByTheAlphaAlone) {
  Open(SDLDisplayDevice::ModeSoftwareAlpha, PixelFormat(32));
  device.Clear(nullptr, Color::Black());
  // Half-transparent white, an opaque magenta key pixel, and a transparent red one.
  const std::vector<uint32_t> pixels = {0x80FFFFFF, 0xFFFF00FF, 0x00FF0000};
  auto surface = FromPixels(pixels, 3, 1, PixelFormat::A8R8G8B8, Color::TransparentMagenta());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(Color::TransparentMagenta().GetRed(), surface->GetColorKey().GetRed());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  const uint32_t blended = ScreenPixel(0, 0) & 0xFFFFFF;
  // Alpha 0x80 over black gives about 255 * 128 / 255 = 128. The tolerance of 2 leaves room for
  // the rounding of the blend.
  EXPECT_NEAR(0x80, static_cast<int>(blended & 0xFF), 2);
  EXPECT_EQ(0xFF00FFu, ScreenPixel(1, 0) & 0xFFFFFF);
  EXPECT_EQ(0x000000u, ScreenPixel(2, 0) & 0xFFFFFF);
}

// Keying never changes a surface's own pixels: with the key removed again,
// every pixel is drawn as it was made.
TEST_F(SDLDisplayTest, KeyingLeavesTheSurfacesPixelsAsTheyAre) {
  Open(SDLDisplayDevice::ModeSoftwareAlpha, PixelFormat(32));
  device.Clear(nullptr, Color::Black());
  const std::vector<uint32_t> pixels = {0xFFFF00FF, 0xFF00FF00};
  auto surface = FromPixels(pixels, 2, 1, PixelFormat::A8R8G8B8, Color::Transparent());
  ASSERT_NE(nullptr, surface);
  // The key is set after the surface was made, so any rewriting of its pixels would happen here.
  surface->SetColorKey(Color::TransparentMagenta());
  {
    Qel::SurfaceLock lock(surface.get(), DrawingSurface::LockRead);
    ASSERT_NE(nullptr, lock.GetPixels());
    uint32_t first = 0;
    std::memcpy(&first, lock.GetPixels(), 4);
    // All 32 bits are compared, alpha included: keying by clearing the alpha of magenta pixels
    // would show up as 0x00FF00FF.
    EXPECT_EQ(0xFFFF00FFu, first);
  }
  surface->SetColorKey(Color::Transparent());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0xFF00FFu, ScreenPixel(0, 0) & 0xFFFFFF);
  EXPECT_EQ(0x00FF00u, ScreenPixel(1, 0) & 0xFFFFFF);
}

TEST_F(SDLDisplayTest, WithoutAlphaModeAlphaIsIgnored) {
  Open(SDLDisplayDevice::ModeSoftware, PixelFormat(32));
  device.Clear(nullptr, Color::Black());
  const std::vector<uint32_t> pixels = {0x80FFFFFF, 0x00FF0000};
  auto surface = FromPixels(pixels, 2, 1, PixelFormat::A8R8G8B8, Color::TransparentMagenta());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  // Half-transparent white lands at full strength, and so does the red with alpha 0 below. The key
  // is set but matches neither pixel.
  EXPECT_EQ(0xFFFFFFu, ScreenPixel(0, 0) & 0xFFFFFF);
  EXPECT_EQ(0xFF0000u, ScreenPixel(1, 0) & 0xFFFFFF);
}

TEST_F(SDLDisplayTest, TwentyFourBitImagesLiveInFourByteCells) {
  Open(SDLDisplayDevice::ModeSoftware, PixelFormat(24));
  // A depth of 24 is stored in four bytes per pixel, for the screen as well as for R8G8B8
  // surfaces, which is why the source data can be 32-bit values. Reading pixels 1 and 2 would
  // reveal a three-byte step.
  EXPECT_EQ(4, device.GetPixelFormat().GetBytesPerPixel());
  device.Clear(nullptr, Color::Black());
  const std::vector<uint32_t> pixels = {0x00112233, 0x00445566, 0x00778899};
  auto surface = FromPixels(pixels, 3, 1, PixelFormat::R8G8B8, Color::Transparent());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(32, surface->GetPixelFormat().GetBitsPerPixel());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0x445566u, ScreenPixel(1, 0) & 0xFFFFFF);
  EXPECT_EQ(0x778899u, ScreenPixel(2, 0) & 0xFFFFFF);
  auto blank = device.CreateSurface(5, 5, PixelFormat::R8G8B8, 0);
  ASSERT_NE(nullptr, blank);
  int pitch = 0;
  ASSERT_NE(nullptr, blank->Lock(&pitch, DrawingSurface::LockWrite));
  // Five pixels in four-byte cells need 20 bytes, where packed ones would take 15. The row may be
  // longer because of padding.
  EXPECT_GE(pitch, 20);
  blank->Unlock();
}

TEST_F(SDLDisplayTest, SixteenBitAlphaImagesKeepTheirLayout) {
  Open(SDLDisplayDevice::ModeSoftware);
  // In A4R4G4B4 the first pixel is opaque magenta, which the key leaves out, and the second opaque
  // green. These are 16-bit values, so the pitch is 2 * 2 = 4 and FromPixels cannot be used.
  std::vector<uint16_t> pixels = {0xFF0F, 0xF0F0};
  auto surface =
      device.CreateSurfaceFromPixels(pixels.data(), 2, 1, 4, PixelFormat::A4R4G4B4, 0, Color::TransparentMagenta());
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(PixelFormat::A4R4G4B4, surface->GetPixelFormat());
  EXPECT_EQ(Color::TransparentMagenta().GetRed(), surface->GetColorKey().GetRed());
  device.Clear(nullptr, Color::Black());
  EXPECT_EQ(0, surface->Blit(device.GetBackBuffer(), Point(0, 0)));
  EXPECT_EQ(0x0000u, ScreenPixel(0, 0));
  // The host widens 4-bit channels by shifting, so full green lands near, not at, the top.
  EXPECT_EQ(0x0780u, ScreenPixel(1, 0) & 0x0780u);
  EXPECT_EQ(0u, ScreenPixel(1, 0) & 0xF81Fu);
}

TEST_F(SDLDisplayTest, CompressedImagesTakeTheDisplayFormatWithoutAlpha) {
  // The fixture registers only the functions of SDLSurface, so this surface type registers its own
  // here and takes them back at the end.
  Qel::CompressedSurface::RegisterBlitFunctions();
  Open(SDLDisplayDevice::ModeSoftware);
  device.Clear(nullptr, Color(0, 0, 255, 255));
  const uint32_t pixels[] = {0xFFFF00FF, 0x80FF8000, 0x00000000, 0xFFFFFFFF};
  // compress needs a buffer of the bound's size and then writes the real length into size; the
  // stream is cut to that length afterwards.
  uLongf size = compressBound(sizeof pixels);
  std::vector<uint8_t> stream(size);
  ASSERT_EQ(Z_OK, compress(stream.data(), &size, reinterpret_cast<const Bytef*>(pixels), sizeof pixels));
  stream.resize(size);
  Qel::CompressedSurface image(&device, stream, 4, 1, 16, PixelFormat::A8R8G8B8, 0, Color::TransparentMagenta());
  EXPECT_EQ(0, image.Blit(device.GetBackBuffer(), Point(0, 0)));
  // The source is A8R8G8B8, but after the blit the image reports the display's format, which has
  // no alpha.
  EXPECT_EQ(PixelFormat::R5G6B5, image.GetPixelFormat());
  EXPECT_EQ(0x001Fu, ScreenPixel(0, 0));  // keyed
  // 0x80FF8000 becomes red 31 and green 32: 31 << 11 plus 32 << 5 is 0xFC00. Its alpha of 0x80
  // plays no part.
  EXPECT_EQ(0xFC00u, ScreenPixel(1, 0));
  EXPECT_EQ(0x0000u, ScreenPixel(2, 0));  // alpha is dropped, not blended
  EXPECT_EQ(0xFFFFu, ScreenPixel(3, 0));
  Qel::CompressedSurface::UnregisterBlitFunctions();
}

TEST(SDLSurface, ClientCursorPosition) { EXPECT_EQ(Point(0, 0), Qel::GetClientCursorPosition(0)); }

}  // namespace
