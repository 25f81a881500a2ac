// Blits through the surface registry (colour key, alpha mode 2) beside the
// host's own blit of the same surfaces: the registry's dispatch is the difference.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/DrawingSurface.h"

namespace {

// The same source is drawn onto the same back buffer by two routes: Blit on the drawing surface,
// and BlitTo on the platform surfaces beneath. Both take their surfaces from one Scene, which on
// first use registers the blit functions, opens a 16-bit display with software alpha and makes a
// large and a small image. The large flag picks both source and position, so the two cases of a
// pair differ only in their route.
struct Scene {
  Scene() {
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = Qel::SDLDisplayDevice::ModeSoftwareAlpha;
    device.Open(800, 600, Qel::PixelFormat(16), false, &mode);
    background = Image(800, 600);
    sprite = Image(128, 128);
  }

  // An A8R8G8B8 image with a quarter of its pixels on the magenta key and the
  // rest in varied colours and alpha.
  std::unique_ptr<Qel::DrawingSurface> Image(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::mt19937 random(3);
    for (auto& p : pixels) p = (random() % 4 == 0) ? 0x00FF00FFu : static_cast<uint32_t>(random());
    return device.CreateSurfaceFromPixels(pixels.data(), width, height, width * 4, Qel::PixelFormat::A8R8G8B8, 0,
                                          Qel::Color::TransparentMagenta());
  }

  // Declared before the surfaces so that it is destroyed after them, as members go in reverse
  // order.
  Qel::SDLDisplayDevice device;
  std::unique_ptr<Qel::DrawingSurface> background;
  std::unique_ptr<Qel::DrawingSurface> sprite;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

Platform::VideoSurface* Video(Qel::DrawingSurface* surface) {
  // The cast is unchecked: the surface must really be an SDLSurface, so pass only those that come
  // from the SDL device.
  return static_cast<Qel::SDLSurface*>(surface)->GetVideoSurface();
}

void RegistryBlit(benchmark::State& state, bool large) {
  Scene& scene = TheScene();
  Qel::DrawingSurface* source = large ? scene.background.get() : scene.sprite.get();
  for (auto _ : state) {
    // The 128 x 128 sprite at (300, 200) ends at (428, 328), well inside the screen, so neither
    // size needs clipping.
    benchmark::DoNotOptimize(source->Blit(scene.device.GetBackBuffer(), Qel::Point(large ? 0 : 300, large ? 0 : 200)));
  }
}

void HostBlit(benchmark::State& state, bool large) {
  Scene& scene = TheScene();
  Platform::VideoSurface* source = Video(large ? scene.background.get() : scene.sprite.get());
  Platform::VideoSurface* screen = Video(scene.device.GetBackBuffer());
  for (auto _ : state) {
    // BlitTo gets a pointer to this rectangle and may write to it, so each pass starts with a new
    // one.
    Platform::VideoRect at{large ? 0 : 300, large ? 0 : 200, 0, 0};
    benchmark::DoNotOptimize(source->BlitTo(nullptr, *screen, &at));
  }
}

BENCHMARK_CAPTURE(HostBlit, background_800x600, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RegistryBlit, background_800x600, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostBlit, sprite_128x128, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RegistryBlit, sprite_128x128, false)->Unit(benchmark::kMicrosecond);

}  // namespace
