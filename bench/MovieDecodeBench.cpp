// Movie playback cost per frame: decoding one 640x480 frame (MPEG-4 Visual
// with PCM sound, as the generated data set stores movies) and copying it into
// a surface of the display's pixel layout. One iteration is one frame; the
// counter "frame_interval_ms" is the time the movie gives each frame (15 per
// second), so the per-iteration time must stay well below it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieEncoder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 45;
constexpr int kFps = 15;

// A picture with detail that moves: gradients, rings and a travelling band.
std::vector<uint8_t> Picture(int index) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
      const double dx = x - 320 - 4 * index, dy = y - 240;
      const double ring = std::sin(std::sqrt(dx * dx + dy * dy) / 6.0 + index * 0.4);
      p[0] = static_cast<uint8_t>((x + index * 5) & 0xFF);
      p[1] = static_cast<uint8_t>(128 + 100 * ring);
      p[2] = static_cast<uint8_t>((y * 2 + index * 3) & 0xFF);
      p[3] = 0xFF;
      if (((x + index * 12) / 40) % 8 == 0) p[1] = 0xFF;
    }
  }
  return pixels;
}

const std::string& MoviePath() {
  static QelTest::TempFolder folder;
  static std::string path;
  if (path.empty()) {
    path = folder / "bench.bik";
    Platform::MovieEncoder encoder;
    encoder.Open(path, kWidth, kHeight, kFps, 22050, 2);
    std::vector<int16_t> sound(22050 / kFps * 2);
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<int16_t>(3000 * std::sin(i * 0.05));
    for (int k = 0; k < kFrames; ++k) encoder.AddFrame(Picture(k), sound);
    encoder.Close();
  }
  return path;
}

void BM_DecodeAndCopyFrame(benchmark::State& state) {
  const auto format = static_cast<Platform::MovieFrameFormat>(state.range(0));
  const int bytesPerPixel = format == Platform::MovieFrameFormat::kR5G6B5 ? 2 : 4;
  std::vector<uint8_t> surface(static_cast<size_t>(kWidth) * kHeight * bytesPerPixel);
  auto decoder = std::make_unique<Platform::MovieDecoder>();
  if (!decoder->Open(MoviePath())) {
    state.SkipWithError("the movie does not open");
    return;
  }
  std::vector<int16_t> sound(4096);
  for (auto _ : state) {
    if (!decoder->DecodeFrame()) {
      state.PauseTiming();
      decoder->Open(MoviePath());
      decoder->DecodeFrame();
      state.ResumeTiming();
    }
    decoder->CopyFrame(surface.data(), kWidth * bytesPerPixel, kWidth, kHeight, 0, 0, format);
    while (decoder->TakeAudio(sound) > 0) {}
    benchmark::DoNotOptimize(surface.data());
  }
  state.counters["frame_interval_ms"] = 1000.0 / kFps;
  state.SetLabel(format == Platform::MovieFrameFormat::kR5G6B5 ? "R5G6B5" : "X8R8G8B8");
}

}  // namespace

BENCHMARK(BM_DecodeAndCopyFrame)
    ->Arg(static_cast<int>(Platform::MovieFrameFormat::kX8R8G8B8))
    ->Arg(static_cast<int>(Platform::MovieFrameFormat::kR5G6B5))
    ->Unit(benchmark::kMillisecond);
