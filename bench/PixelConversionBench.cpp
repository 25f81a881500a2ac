// Pixel conversion of a full 800x600 image between the sprite and display
// layouts, beside memcpy of the same source bytes and the host's own converter.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "QelSDK/src/surface/ConvertPixels.h"
#include "platform/video/VideoSurface.h"

namespace {

// Each case fills its source buffer with noise before timing starts, then converts or copies the
// whole image once per iteration. Convert goes through Qel::ConvertPixels into a buffer it keeps
// reusing, HostConvert asks a platform surface for a converted copy, and Memcpy shows the bare
// cost of moving the bytes. All three report their rate in source bytes, so cases with the same
// input layout compare directly even when their outputs differ in size.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The generator starts from the same seed on each call, so equal sizes give equal bytes and the
// cases sharing a source layout work on the same image.
std::vector<uint8_t> Noise(size_t bytes) {
  std::vector<uint8_t> data(bytes);
  std::mt19937 random(1);
  for (auto& b : data) b = static_cast<uint8_t>(random());
  return data;
}

void Convert(benchmark::State& state, const Qel::PixelFormat& from, const Qel::PixelFormat& to) {
  const int inBytes = from.GetBytesPerPixel();
  const int outBytes = to.GetBytesPerPixel();
  // Rows are packed without padding: 800 * 600 * 4 is 1,920,000 bytes for a 32-bit layout and
  // 960,000 for a 16-bit one. The pitches passed below rely on this.
  const auto in = Noise(static_cast<size_t>(kWidth) * kHeight * static_cast<size_t>(inBytes));
  std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * static_cast<size_t>(outBytes));
  for (auto _ : state) {
    Qel::ConvertPixels(kWidth, kHeight, in.data(), kWidth * inBytes, from, out.data(), kWidth * outBytes, to);
    // Nothing reads the output, so these two calls make the compiler treat the buffer as used and
    // its writes as visible; otherwise it could drop work whose result is unused.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void HostConvert(benchmark::State& state, const Qel::PixelFormat& from, const Qel::PixelFormat& to) {
  const int inBytes = from.GetBytesPerPixel();
  const auto in = Noise(static_cast<size_t>(kWidth) * kHeight * static_cast<size_t>(inBytes));
  auto source = Platform::VideoSurface::CopyOfPixels(Platform::SurfaceMemory::Software, in.data(), kWidth, kHeight,
                                                     from.GetBitsPerPixel(), kWidth * inBytes, from.GetRedMask(),
                                                     from.GetGreenMask(), from.GetBlueMask(), from.GetAlphaMask());
  Platform::VideoFormat target;
  target.bitsPerPixel = to.GetBitsPerPixel();
  target.redMask = to.GetRedMask();
  target.greenMask = to.GetGreenMask();
  target.blueMask = to.GetBlueMask();
  target.alphaMask = to.GetAlphaMask();
  for (auto _ : state) {
    // The result is released at the end of each pass, so making and freeing it count in the time,
    // whereas Convert writes into one buffer made beforehand.
    auto converted = source->ConvertTo(target, Platform::SurfaceMemory::Software);
    benchmark::DoNotOptimize(converted.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void Memcpy(benchmark::State& state, int bytesPerPixel) {
  const auto in = Noise(static_cast<size_t>(kWidth) * kHeight * static_cast<size_t>(bytesPerPixel));
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

using Qel::PixelFormat;
BENCHMARK_CAPTURE(Memcpy, 32bit, 4);
BENCHMARK_CAPTURE(Convert, A8R8G8B8_to_R5G6B5, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5);
BENCHMARK_CAPTURE(HostConvert, A8R8G8B8_to_R5G6B5, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5);
BENCHMARK_CAPTURE(Memcpy, 16bit, 2);
BENCHMARK_CAPTURE(Convert, A4R4G4B4_to_R5G6B5, PixelFormat::A4R4G4B4, PixelFormat::R5G6B5);
BENCHMARK_CAPTURE(HostConvert, A4R4G4B4_to_R5G6B5, PixelFormat::A4R4G4B4, PixelFormat::R5G6B5);
BENCHMARK_CAPTURE(Convert, R5G6B5_to_A8R8G8B8, PixelFormat::R5G6B5, PixelFormat::A8R8G8B8);
BENCHMARK_CAPTURE(HostConvert, R5G6B5_to_A8R8G8B8, PixelFormat::R5G6B5, PixelFormat::A8R8G8B8);
BENCHMARK_CAPTURE(Convert, R5G6B5_to_A4R4G4B4, PixelFormat::R5G6B5, PixelFormat::A4R4G4B4);
BENCHMARK_CAPTURE(HostConvert, R5G6B5_to_A4R4G4B4, PixelFormat::R5G6B5, PixelFormat::A4R4G4B4);
// A layout no specialised kernel serves.
BENCHMARK_CAPTURE(Convert, A8B8G8R8_to_R5G6B5_table, PixelFormat(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000),
                  PixelFormat::R5G6B5);

}  // namespace
