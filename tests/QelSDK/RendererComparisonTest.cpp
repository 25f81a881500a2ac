// The same scene (an opaque background and alpha-blended sprites, drawn through
// the blit registry) through the hardware renderer and through the software
// renderer with alpha: the two pictures agree within a small per-channel
// tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace {

using Qel::Color;
using Qel::DisplayDevice;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

std::vector<uint32_t> Background() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Red rises with x to 253 (159 * 255 / 160) and green with y to 238 (119 * 2), so neither
      // spills into the next channel.
      pixels[static_cast<size_t>(y * kWidth + x)] =
          0xFF000000u | (static_cast<uint32_t>(x * 255 / kWidth) << 16) | (static_cast<uint32_t>(y * 2) << 8) | 0x40u;
    }
  }
  return pixels;
}

// A round sprite whose alpha falls off towards its rim, with a magenta corner.
std::vector<uint32_t> Sprite(int side, uint32_t rgb) {
  std::vector<uint32_t> pixels(static_cast<size_t>(side * side));
  const int centre = side / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int d2 = (x - centre) * (x - centre) + (y - centre) * (y - centre);
      const int r2 = centre * centre;
      // For side 24, r2 is 144: the centre gets 255, a pixel with d2 of 72 gets 255 - 127 = 128,
      // and from 144 on it is 0. The test for d2 >= r2 also keeps the difference from going
      // negative before the cast.
      const uint32_t alpha = d2 >= r2 ? 0u : static_cast<uint32_t>(255 - 255 * d2 / r2);
      pixels[static_cast<size_t>(y * side + x)] = (alpha << 24) | rgb;
    }
  }
  // At this corner d2 is twice r2, so the pixel was fully transparent already and only its colour
  // changes.
  pixels[0] = 0x00FF00FFu;
  return pixels;
}

// Runs the same calls on either device and reads the back buffer into rows of kWidth pixels. An
// empty result means that the background or the frame could not be set up, which the caller's size
// checks report.
std::vector<uint32_t> DrawScene(DisplayDevice& device) {
  // The pixel vector is a temporary that dies with this statement, so the surface cannot go on
  // using the pointer afterwards.
  auto background =
      device.CreateSurfaceFromPixels(Background().data(), kWidth, kHeight, kWidth * 4, PixelFormat::X8R8G8B8,
                                     Qel::SurfaceKind::Default, Color::Transparent());
  std::vector<std::unique_ptr<DrawingSurface>> sprites;
  const uint32_t colours[] = {0xFF2010u, 0x10E0FFu, 0xFFFFFFu, 0x20FF40u};
  for (int i = 0; i < 4; ++i) {
    // The sides are 24, 32, 40 and 48.
    const int side = 24 + 8 * i;
    sprites.push_back(device.CreateSurfaceFromPixels(Sprite(side, colours[i]).data(), side, side, side * 4,
                                                     PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default,
                                                     Color::TransparentMagenta()));
  }
  std::vector<uint32_t> picture;
  if (!background) return picture;
  device.Clear(nullptr, Color::Black());
  if (device.BeginFrame() != 0) return picture;
  background->Blit(device.GetBackBuffer(), Point(0, 0));
  // The sprites go to (10, 15), (40, 35), (70, 55) and (100, 75). Later ones overlap the corner of
  // the one before from the third on, and the last reaches down to row 123, so the bottom edge
  // clips it.
  for (int i = 0; i < 4; ++i) {
    if (sprites[static_cast<size_t>(i)])
      sprites[static_cast<size_t>(i)]->Blit(device.GetBackBuffer(), Point(10 + 30 * i, 15 + 20 * i));
  }
  device.EndFrame();
  DrawingSurface* back = device.GetBackBuffer();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) picture.push_back(QelTest::SurfacePixel(*back, x, y));
  }
  return picture;
}

TEST(RendererComparisonTest, HardwareAndSoftwareAlphaAgree) {
  std::vector<uint32_t> hardware;
  {
    QelTest::OpenGLDisplay display;
    const std::string why = display.Open(kWidth, kHeight);
    // Open() answers with a reason, empty on success. The skip leaves the whole test, so the
    // software half does not run either.
    if (!why.empty()) GTEST_SKIP() << why;
    hardware = DrawScene(display.Device());
  }
  std::vector<uint32_t> software;
  {
    QelTest::UseHeadlessVideo();
    // The scene is drawn through the registry, so the software blits have to be in it before
    // DrawScene() runs.
    Qel::SDLSurface::RegisterBlitFunctions();
    Qel::SDLDisplayDevice device;
    int mode = Qel::SDLDisplayDevice::ModeSoftwareAlpha;
    ASSERT_EQ(0, device.Open(kWidth, kHeight, PixelFormat(32), false, &mode));
    software = DrawScene(device);
    Qel::SDLSurface::UnregisterBlitFunctions();
  }
  ASSERT_EQ(static_cast<size_t>(kWidth * kHeight), hardware.size());
  ASSERT_EQ(hardware.size(), software.size());
  // The white sprite's centre is (near) white, its corner shows the background.
  EXPECT_GE(hardware[static_cast<size_t>(75 * kWidth + 90)] & 0xFFu, 0xF0u);
  // This is the top left pixel of the first sprite, where alpha is 0, so all 32 bits must match
  // the background. The white check above uses (90, 75), the middle of the 40 wide sprite placed
  // at (70, 55).
  EXPECT_EQ(hardware[static_cast<size_t>(15 * kWidth + 10)], Background()[static_cast<size_t>(15 * kWidth + 10)]);
  int worst = 0;
  size_t worstAt = 0;
  for (size_t i = 0; i < hardware.size(); ++i) {
    // Blue, green and red are compared; the top byte is left out.
    for (int shift : {0, 8, 16}) {
      const int difference =
          std::abs(static_cast<int>((hardware[i] >> shift) & 255) - static_cast<int>((software[i] >> shift) & 255));
      // The strict comparison keeps the first pixel with the largest difference, and the message
      // turns its index back into x and y.
      if (difference > worst) {
        worst = difference;
        worstAt = i;
      }
    }
  }
  EXPECT_LE(worst, 4) << "at (" << worstAt % kWidth << ", " << worstAt / kWidth << "): hardware " << std::hex
                      << hardware[worstAt] << ", software " << software[worstAt];
}

}  // namespace
