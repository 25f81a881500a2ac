// Loading a large sprite file: 48 zlib-compressed 256 x 256 A8R8G8B8 images
// parsed, inflated and turned into SDL surfaces in the screen's 16-bit format,
// beside zlib's own inflate of the same image streams.

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <random>
#include <vector>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteInfo.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

// The fixture, built on first use, opens a 16-bit software display, paints 48 images and writes
// them as one sprite file in memory, which both cases then read. LoadSpriteFile decodes the whole
// file for the device in each pass. ZlibInflateOnly parses it once beforehand and times the
// inflating alone. Both give their rate in uncompressed pixel bytes, so the gap between them is
// what the loader adds to zlib.
constexpr int kImages = 48;
constexpr int kSide = 256;

struct Fixture {
  Fixture() {
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = Qel::SDLDisplayDevice::ModeSoftware;
    device.Open(800, 600, Qel::PixelFormat(16), false, &mode);
    // Painted art: smooth gradients with noise and keyed borders, which deflate
    // about as well as the game's images.
    std::mt19937 random(9);
    Qel::SpriteWriter::Description description;
    Qel::SpriteWriter::Animation animation;
    for (int i = 0; i < kImages; ++i) {
      Qel::SpriteWriter::Image image;
      image.width = image.height = kSide;
      image.argb.resize(kSide * kSide);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const bool border = x < 16 || y < 16 || x >= kSide - 16 || y >= kSide - 16;
          const uint32_t noise = random() % 8;
          // The masks make each channel wrap instead of spilling into its neighbour: in image 47
          // at x = 239, red is 286 & 0xFF = 30. In image 2 the pixel (100, 50) has red 102, green
          // 50 and blue 86 plus noise of 0 to 7.
          image.argb[static_cast<size_t>(y * kSide + x)] =
              border ? 0x00FF00FFu
                     : 0xFF000000u | ((static_cast<uint32_t>(x + i) & 0xFF) << 16) |
                           ((static_cast<uint32_t>(y) & 0xFF) << 8) | ((static_cast<uint32_t>(x ^ y) + noise) & 0xFF);
        }
      }
      description.images.push_back(std::move(image));
      animation.frames.push_back({i + 1, 0, "", 0, 0});
    }
    description.animations.push_back(animation);
    bytes = Qel::SpriteWriter::Write(description);
  }

  Qel::SDLDisplayDevice device;
  std::vector<uint8_t> bytes;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void SetCounters(benchmark::State& state, size_t bytes) {
  // One pass stands for 48 * 256 * 256 * 4 = 12,582,912 bytes, about 12.6 MB, however small the
  // compressed file is.
  state.counters["MB_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(kImages * kSide * kSide * 4) / 1e6,
      benchmark::Counter::kIsRate);
  state.counters["file_KB"] = static_cast<double>(bytes) / 1024.0;
}

void LoadSpriteFile(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    // A new info for each pass keeps earlier results out of the decode; its destruction falls
    // within the timed part.
    Qel::SpriteInfo info;
    benchmark::DoNotOptimize(Qel::SpriteLoader::Decode(f.bytes, &f.device, false, info));
  }
  SetCounters(state, f.bytes.size());
}

void ZlibInflateOnly(benchmark::State& state) {
  Fixture& f = TheFixture();
  Qel::SpriteFile file;
  file.Parse(f.bytes);
  std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
  for (auto _ : state) {
    for (const auto& block : file.GetImages()) {
      // uncompress reads the buffer's capacity from size and overwrites it with the inflated
      // length, so it must be set again for each block.
      uLongf size = static_cast<uLongf>(pixels.size());
      benchmark::DoNotOptimize(
          uncompress(pixels.data(), &size, block.data.data(), static_cast<uLong>(block.data.size())));
    }
  }
  SetCounters(state, f.bytes.size());
}

BENCHMARK(ZlibInflateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSpriteFile)->Unit(benchmark::kMillisecond);

}  // namespace
