// The first draw of a compressed 800x600 sprite image (inflate, convert into
// the display's format, create the surface, blit) beside a plain inflate of the
// same data.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <vector>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/CompressedSurface.h"

namespace {

// Shares one compressed picture and one open display device between the benchmarks, both held in
// function statics. FirstDraw builds a new surface from the stream in each iteration and blits it
// once into the back buffer, so no iteration draws a surface that has been drawn before. Inflate
// unpacks the same stream into a buffer allocated ahead of its loop, which gives the part of the
// first draw that zlib alone accounts for.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A sprite-like image: smooth colour ramps with keyed areas, compressed.
const std::vector<uint8_t>& Stream() {
  static const std::vector<uint8_t> stream = [] {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Cells of 40 x 30 pixels, one in three keyed along each row: x = 80, y = 30 gives (2 + 1)
        // % 3 = 0 and is keyed, x = 40, y = 30 gives 2 and is not.
        const bool keyed = ((x / 40) + (y / 30)) % 3 == 0;
        pixels[static_cast<size_t>(y * kWidth + x)] =
            keyed ? 0x00FF00FFu
                  : 0xFF000000u | static_cast<uint32_t>(x * 255 / kWidth) << 16 |
                        static_cast<uint32_t>(y * 255 / kHeight) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
      }
    }
    // The worst-case size, so compress cannot run out of room. The call overwrites it with the
    // length really written, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(pixels.size() * 4));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(pixels.data()), static_cast<uLong>(pixels.size() * 4));
    out.resize(size);
    return out;
  }();
  return stream;
}

Qel::SDLDisplayDevice& Device(int mode) {
  static std::unique_ptr<Qel::SDLDisplayDevice> device;
  static int openMode = -1;
  if (openMode != mode) {
    // Destroys the old device before the next one is built; assigning over it would leave both
    // alive for a moment.
    device.reset();
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    Qel::CompressedSurface::RegisterBlitFunctions();
    device = std::make_unique<Qel::SDLDisplayDevice>();
    device->Open(kWidth, kHeight, Qel::PixelFormat(16), false, &mode);
    openMode = mode;
  }
  return *device;
}

void FirstDraw(benchmark::State& state, int mode) {
  Qel::SDLDisplayDevice& device = Device(mode);
  for (auto _ : state) {
    Qel::CompressedSurface surface(&device, Stream(), kWidth, kHeight, kWidth * 4, Qel::PixelFormat::A8R8G8B8, 0,
                                   Qel::Color::TransparentMagenta());
    benchmark::DoNotOptimize(surface.Blit(device.GetBackBuffer(), Qel::Point(0, 0)));
  }
}

void Inflate(benchmark::State& state) {
  const std::vector<uint8_t>& stream = Stream();
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    // Set anew for each call: uncompress reads it as the buffer's capacity and overwrites it with
    // the number of bytes it produced.
    uLongf size = static_cast<uLongf>(pixels.size());
    benchmark::DoNotOptimize(uncompress(pixels.data(), &size, stream.data(), static_cast<uLong>(stream.size())));
  }
}

BENCHMARK(Inflate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstDraw, no_alpha_display_converts, Qel::SDLDisplayDevice::ModeSoftware)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstDraw, alpha_display_keeps_format, Qel::SDLDisplayDevice::ModeSoftwareAlpha)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
