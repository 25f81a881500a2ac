// One frame of a typical room at 800 x 600: a full-screen background and 50
// alpha-blended 64 x 64 sprites, through the hardware renderer (OpenGL) and
// through the software renderer with alpha (SDL), in the same run. The
// "frames/s" counter of each is its frame rate. The hardware renderer needs an
// X display (a virtual one renders in software, so its figure there is the
// software OpenGL's).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace {

// Each benchmark opens its own display and hands it to Run, which makes the scene's surfaces,
// checks that they all exist and draws one frame per iteration. Scene uses nothing but the
// DisplayDevice and DrawingSurface interfaces, so both renderers get the same calls in the same
// order. The scene is local to Run, so its surfaces are gone before the display that made them.
// When a display or a surface cannot be had, the case reports an error instead of a figure.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSprites = 50;
constexpr int kSpriteSide = 64;

struct Scene {
  explicit Scene(Qel::DisplayDevice& device) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Red grows to the right and green downwards under full alpha: the pixel at (400, 300)
        // gets 400 * 255 / 800 = 127 for red and 300 * 255 / 600 = 127 for green.
        pixels[static_cast<size_t>(y * kWidth + x)] = 0xFF000000u | static_cast<uint32_t>((x * 255 / kWidth) << 16) |
                                                      static_cast<uint32_t>((y * 255 / kHeight) << 8);
      }
    }
    background = device.CreateSurfaceFromPixels(pixels.data(), kWidth, kHeight, kWidth * 4, Qel::PixelFormat::X8R8G8B8,
                                                Qel::SurfaceKind::Default, Qel::Color::Transparent());
    std::vector<uint32_t> sprite(static_cast<size_t>(kSpriteSide * kSpriteSide));
    for (int y = 0; y < kSpriteSide; ++y) {
      for (int x = 0; x < kSpriteSide; ++x) {
        // Alpha rises along the diagonal from 0 at the top left to 126 * 255 / 128 = 251 at the
        // bottom right, so no pixel is fully opaque.
        const auto alpha = static_cast<uint32_t>((x + y) * 255 / (2 * kSpriteSide));
        sprite[static_cast<size_t>(y * kSpriteSide + x)] = (alpha << 24) | 0x00FF8040u;
      }
    }
    // One magenta pixel makes the key colour passed below occur in the image.
    sprite[0] = 0x00FF00FFu;
    for (int i = 0; i < kSprites; ++i) {
      sprites.push_back(device.CreateSurfaceFromPixels(sprite.data(), kSpriteSide, kSpriteSide, kSpriteSide * 4,
                                                       Qel::PixelFormat::A8R8G8B8, Qel::SurfaceKind::Default,
                                                       Qel::Color::TransparentMagenta()));
    }
  }

  bool Ready() const {
    if (!background) return false;
    for (const auto& sprite : sprites) {
      if (!sprite) return false;
    }
    return true;
  }

  void Frame(Qel::DisplayDevice& device, int frame) {
    device.Clear(nullptr, Qel::Color::Black());
    // A nonzero result leaves before any drawing, so EndFrame and Present run only for a frame
    // that was begun.
    if (device.BeginFrame() != 0) return;
    Qel::DrawingSurface* back = device.GetBackBuffer();
    background->Blit(back, Qel::Point(0, 0));
    for (int i = 0; i < kSprites; ++i) {
      // The remainder keeps x within 0 to 735 and y within 0 to 535, so a 64-pixel sprite stays
      // wholly on screen. Sprite 1 in frame 10 lands at (97 + 30, 61 + 20) = (127, 81).
      const int x = (i * 97 + frame * 3) % (kWidth - kSpriteSide);
      const int y = (i * 61 + frame * 2) % (kHeight - kSpriteSide);
      sprites[static_cast<size_t>(i)]->Blit(back, Qel::Point(x, y));
    }
    device.EndFrame();
    device.Present();
  }

  std::unique_ptr<Qel::DrawingSurface> background;
  std::vector<std::unique_ptr<Qel::DrawingSurface>> sprites;
};

void Run(benchmark::State& state, Qel::DisplayDevice& device) {
  Scene scene(device);
  if (!scene.Ready()) {
    state.SkipWithError("the scene's surfaces could not be made");
    return;
  }
  int frame = 0;
  for (auto _ : state) scene.Frame(device, frame++);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
}

void BM_HardwareRendererScene(benchmark::State& state) {
  QelTest::OpenGLDisplay display;
  const std::string why = display.Open(kWidth, kHeight);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  Run(state, display.Device());
}
// Real time makes the rate count waiting as well as this thread's processor time.
BENCHMARK(BM_HardwareRendererScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoftwareAlphaRendererScene(benchmark::State& state) {
  QelTest::UseHeadlessVideo();
  Qel::SDLSurface::RegisterBlitFunctions();
  {
    // The inner block ends the device's life before the blit functions are unregistered.
    Qel::SDLDisplayDevice device;
    const int mode = Qel::SDLDisplayDevice::ModeSoftwareAlpha;
    if (device.Open(kWidth, kHeight, Qel::PixelFormat(16), false, &mode) != 0) {
      state.SkipWithError("the software display did not open");
    } else {
      Run(state, device);
    }
  }
  Qel::SDLSurface::UnregisterBlitFunctions();
}
BENCHMARK(BM_SoftwareAlphaRendererScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
