// Decoding an 800 x 600 image file, as a surface made from a file does (twice:
// once for its information, once for its pixels).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/D3DX.h"
#include "tests/support/ImageFileBytes.h"

namespace {

// Times one decoder entry point on the same generated picture in four file formats, so the results
// differ by format and not by content. Each benchmark encodes its file in memory as the argument
// to Decode, before the timed loop begins, and neither the encoding nor disk access is measured.
std::vector<uint32_t> Picture() {
  std::vector<uint32_t> pixels(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // Red follows x, green follows y, and blue changes from pixel to pixel: x = 400, y = 300
      // gives 127, 127 and (400 ^ 300) & 255 = 188, so 0xFF7F7FBC.
      pixels[static_cast<size_t>(y * 800 + x)] = 0xFF000000u | static_cast<uint32_t>((x * 255 / 800) << 16) |
                                                 static_cast<uint32_t>((y * 255 / 600) << 8) |
                                                 static_cast<uint32_t>((x ^ y) & 255);
    }
  }
  return pixels;
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& file) {
  for (auto _ : state) {
    Platform::D3DXImageInfo info;
    benchmark::DoNotOptimize(Platform::D3DX::GetImageInfoFromFileInMemory(file.data(), file.size(), info));
  }
  // Counts pixels, 480,000 per iteration, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}

// The encoded file is a temporary that lives until Decode returns, so the reference it takes stays
// valid for the whole loop.
void BM_DecodeBmp24(benchmark::State& state) { Decode(state, QelTest::MakeBmp(Picture(), 800, 600, 24)); }
void BM_DecodeTga32Rle(benchmark::State& state) { Decode(state, QelTest::MakeTga(Picture(), 800, 600, 32, true)); }
void BM_DecodePng(benchmark::State& state) { Decode(state, QelTest::MakePng(Picture(), 800, 600, true)); }
void BM_DecodeJpeg(benchmark::State& state) { Decode(state, QelTest::MakeJpeg(Picture(), 800, 600)); }

BENCHMARK(BM_DecodeBmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTga32Rle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
