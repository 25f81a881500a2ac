// Loading a large old sprite file: 48 frames of 256 x 256 pixels as run-length
// 16-bit cels, as raw 32-bit cels and as 8-bit paletted run-length cels,
// composed into pixel rows alone and then turned into SDL surfaces in the
// screen's 16-bit format.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/sprite/CelFrameImage.h"
#include "QelSDK/src/sprite/LegacySpriteImages.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteInfo.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "base/ByteReader.h"
#include "tests/support/LegacySpriteWriter.h"

namespace {

// Builds three synthetic sprite files once, in a static fixture that also holds an open 16-bit
// display, and times two depths of loading on them. ComposeOldFrames parses its file ahead of the
// loop and repeats only the decoding of the image data, with no device involved. LoadOldSpriteFile
// hands the file's bytes and the device to the loader in every iteration. For the same argument,
// the gap between the two is roughly the cost of parsing and of making surfaces.
constexpr int kImages = 48;
constexpr int kSide = 256;

// Painted art: keyed borders around smooth gradients with a little noise.
std::vector<uint8_t> MakeFile(int bitsPerPixel, bool runLength) {
  // The fixed seed gives the same noise, and so the same files, on every run.
  std::mt19937 random(5);
  QelTest::LegacySpriteWriter::Sprite sprite;
  sprite.version = 6;
  sprite.animations.emplace_back();
  for (int i = 0; i < kImages; ++i) {
    QelTest::LegacySpriteWriter::Cel cel;
    cel.width = cel.height = kSide;
    cel.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    cel.format = bitsPerPixel == 16 ? 0x40000 : bitsPerPixel == 32 ? 64 : 1;
    cel.runLength = runLength;
    if (bitsPerPixel == 8) {
      // A grey ramp: the index is repeated in all three colour bytes, so entry 0x80 is 0x808080.
      for (uint32_t e = 0; e < 256; ++e) cel.palette.push_back(e * 0x010101u);
    }
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const bool border = x < 16 || y < 16 || x >= kSide - 16 || y >= kSide - 16;
        // Constant over 8 x 8 cells apart from the noise, which adds 1 to about one pixel in 16
        // and breaks up the runs. The largest value is 31 + 31 + 47 + 1 = 110, so it fits a byte.
        // For x = 100, y = 60, i = 3 it is 12 + 7 + 3 = 22, or 0x16 without noise.
        const uint32_t shade = static_cast<uint32_t>((x / 8 + y / 8 + i) & 0xFF) + (random() % 16 == 0 ? 1u : 0u);
        uint32_t pixel = 0;
        switch (bitsPerPixel) {
          case 8:
            pixel = border ? 0 : shade & 0xFF;
            break;
          case 16:
            // Four bits per channel with full alpha on top; the shade's high nibble goes into each
            // colour, so 0x16 becomes 0xF111. The border is magenta with zero alpha.
            pixel = border ? 0x0F0F : 0xF000u | ((shade & 0xF0) << 4) | (shade & 0xF0) | (shade >> 4);
            break;
          default:
            // The same scheme with eight bits per channel, blue being varied by the XOR: 0x16
            // becomes 0xFF161643.
            pixel = border ? 0x00FF00FFu : 0xFF000000u | (shade << 16) | (shade << 8) | (shade ^ 0x55);
            break;
        }
        cel.pixels.push_back(pixel);
      }
    }
    sprite.frames.push_back({kSide, kSide, static_cast<uint16_t>(bitsPerPixel), {std::move(cel)}});
    sprite.placements.push_back({0, 0});
    // Entries count from 1: the first image stores 1 and the last 48.
    sprite.animations[0].push_back(static_cast<int16_t>(i + 1));
  }
  return QelTest::LegacySpriteWriter::Write(sprite);
}

struct Fixture {
  Fixture() {
    Qel::SetDebugLogSink([](const std::string&) {});  // every load notes the old version
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = Qel::SDLDisplayDevice::ModeSoftware;
    device.Open(800, 600, Qel::PixelFormat(16), false, &mode);
    // The benchmarks' argument is an index into this list, so its order must agree with the
    // argument numbers.
    files = {MakeFile(16, true), MakeFile(32, false), MakeFile(8, true)};
  }

  Qel::SDLDisplayDevice device;
  std::vector<std::vector<uint8_t>> files;
};

Fixture& TheFixture() {
  // Built on the first call, which both benchmarks make before their timed loops, then kept for
  // all later runs.
  static Fixture fixture;
  return fixture;
}

void SetCounters(benchmark::State& state, const std::vector<uint8_t>& file) {
  // One iteration covers 48 x 256 x 256 pixels, about 3.15 million; kIsRate divides the total by
  // the elapsed time.
  state.counters["Mpixel_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kImages * kSide * kSide / 1e6, benchmark::Counter::kIsRate);
  state.counters["file_KB"] = static_cast<double>(file.size()) / 1024.0;
}

// Argument: 0 run-length 16-bit, 1 raw 32-bit, 2 paletted run-length 8-bit.
void ComposeOldFrames(benchmark::State& state) {
  const auto& file = TheFixture().files[static_cast<size_t>(state.range(0))];
  Qel::SpriteFile parsed;
  parsed.Parse(file);
  for (auto _ : state) {
    // A new reader for each pass, so decoding begins at the start of the image data every time.
    Qel::ByteReader data(parsed.GetLegacyImageData());
    Qel::LegacySpriteImages::Decode(data, kImages,
                                    [](size_t, Qel::CelFrameImage& image) { benchmark::DoNotOptimize(image.pixels); });
  }
  SetCounters(state, file);
}

void LoadOldSpriteFile(benchmark::State& state) {
  Fixture& f = TheFixture();
  const auto& file = f.files[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    Qel::SpriteInfo info;
    benchmark::DoNotOptimize(Qel::SpriteLoader::Decode(file, &f.device, false, info));
  }
  SetCounters(state, file);
}

BENCHMARK(ComposeOldFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOldSpriteFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
