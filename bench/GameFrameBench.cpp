// Frames of the game on its test screen, headless (SDL's dummy video, no
// pacing): frames per second and the time per frame of the update, the
// drawing and the presentation.

#include <benchmark/benchmark.h>

#include <chrono>

#include "GameDriver.h"
#include "MainApp.h"

namespace {

void BM_TestNodeFrames(benchmark::State& state) {
  QelTest::GameDriver game;
  game.SetOption("graphics", state.range(0) ? "1" : "0");
  if (!game.Start("test")) {
    state.SkipWithError(game.GetFailure().c_str());
    return;
  }
  game.RunFrames(10);  // the node is built and its sprites cached
  game.MoveMouse(400, 300);
  FrameProfile& profile = GetApp()->GetFrameProfile();
  profile.Reset();
  double seconds = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frames += game.RunFrames(1000);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = profile.frames > 0 ? 1e-6 / static_cast<double>(profile.frames) : 0.0;
  state.counters["fps"] = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
  state.counters["update_ms"] = static_cast<double>(profile.updateNs) * perFrame;
  state.counters["draw_ms"] = static_cast<double>(profile.drawNs) * perFrame;
  state.counters["present_ms"] = static_cast<double>(profile.presentNs) * perFrame;
}
// Argument: 1 with alpha blending (graphics 1), 0 without (graphics 0).
BENCHMARK(BM_TestNodeFrames)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
