// The background tile cache drawing an 800 x 600 view of a 2048 x 1024
// background in 128 x 128 tiles onto an SDL back buffer: standing still (only
// copies), scrolling by 4 pixels a frame (a column of new tiles rendered now
// and then), and every tile rendered afresh each frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/scene/BackgroundTileCache.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/TileMapImage.h"

namespace {

constexpr int kTile = 128;
constexpr int kSmall = 16;
constexpr int kRows = 8;
constexpr int kColumns = 16;

// Makes one 128 x 128 source tile out of 32 small tiles of 16 x 16 pixels, placed 8 to a row by 64
// indices. The seed shifts both the pixel values and the layout, so the sources differ from one
// another.
std::shared_ptr<Qel::TileMapImage> Source(int seed) {
  const int perRow = kTile / kSmall;
  std::vector<uint16_t> pixels;
  for (int t = 0; t < 32; ++t) {
    // With seeds up to 127 the largest value is 31 * 2000 + 255 * 7 + 127 = 63912, so the cast to
    // 16 bits loses nothing.
    for (int p = 0; p < kSmall * kSmall; ++p) pixels.push_back(static_cast<uint16_t>(t * 2000 + p * 7 + seed));
  }
  std::vector<uint8_t> indices;
  // 5 and 32 share no factor, so the 64 indices use each small tile exactly twice.
  for (int i = 0; i < perRow * perRow; ++i) indices.push_back(static_cast<uint8_t>((i * 5 + seed) % 32));
  return std::make_shared<Qel::TileMapImage>(kTile, kTile, kSmall, kSmall, Qel::PixelFormat::R5G6B5, std::move(pixels),
                                             indices, perRow);
}

struct Fixture {
  Fixture() {
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = Qel::SDLDisplayDevice::ModeSoftware;
    device.Open(800, 600, Qel::PixelFormat(16), false, &mode);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) sources.push_back(Source(r * kColumns + c));
    }
  }

  void Fill(Qel::BackgroundTileCache& cache) {
    cache.SetDevice(&device);
    cache.SetTileSize(kTile, kTile);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) cache.SetTile(r, c, sources[static_cast<size_t>(r * kColumns + c)]);
    }
  }

  Qel::SDLDisplayDevice device;
  std::vector<std::shared_ptr<Qel::TileMapImage>> sources;
};

// Built on the first call and shared by the benchmarks. They call it before their timed loop, so
// opening the device and making the 128 sources is not measured.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void DrawStill(benchmark::State& state) {
  Fixture& f = TheFixture();
  Qel::BackgroundTileCache cache;
  f.Fill(cache);
  for (auto _ : state) {
    // The view starts half a tile in and touches columns 0 to 6 and rows 0 to 5: 42 tiles, the
    // outer ones cut off.
    benchmark::DoNotOptimize(cache.Draw(f.device.GetBackBuffer(), Qel::Rect(64, 64, 864, 664), Qel::Point(0, 0)));
  }
}

void DrawScrolling(benchmark::State& state) {
  Fixture& f = TheFixture();
  Qel::BackgroundTileCache cache;
  f.Fill(cache);
  int x = 0;
  for (auto _ : state) {
    const Qel::Rect view(x, 100, x + 800, 700);
    benchmark::DoNotOptimize(cache.Draw(f.device.GetBackBuffer(), view, Qel::Point(0, 0)));
    // x runs from 0 to 1244 and is back at 0 after 312 frames, so the right edge stays within the
    // 2048 pixels. That edge enters a new column about every 32 frames.
    x = (x + 4) % (kColumns * kTile - 800);
  }
  state.counters["renders_per_frame"] =
      static_cast<double>(cache.GetRenderCount()) / static_cast<double>(state.iterations());
}

void DrawRenderingEveryTile(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    // A new cache in each iteration has no rendered tiles to reuse. Its construction and the 128
    // SetTile calls are timed too.
    Qel::BackgroundTileCache cache;
    f.Fill(cache);
    benchmark::DoNotOptimize(cache.Draw(f.device.GetBackBuffer(), Qel::Rect(64, 64, 864, 664), Qel::Point(0, 0)));
  }
}

BENCHMARK(DrawStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawRenderingEveryTile)->Unit(benchmark::kMicrosecond);

}  // namespace
