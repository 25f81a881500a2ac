// Frames of the game on its test screen, unpaced: frames per second and the
// time per frame of the update, the drawing and the presentation. The SDL
// renderers run headless (SDL's dummy video); the hardware renderer runs in a
// window on the X display (DISPLAY), on whatever OpenGL driver it offers.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "game/app/WinApp.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

void BM_TestNodeFrames(benchmark::State& state) {
  QelTest::GameDriver game;
  const int graphics = static_cast<int>(state.range(0));
  if (graphics == 3 && !game.UseXDisplay()) {
    state.SkipWithError("no X display");
    return;
  }
  game.KeepFramePictures(false);
  game.SetOption("graphics", std::to_string(graphics));
  if (!game.Start("test")) {
    state.SkipWithError(game.GetFailure().c_str());
    return;
  }
  if (graphics == 3 && !game.UsesHardwareRenderer()) {
    state.SkipWithError("no OpenGL on the X display");
    return;
  }
  game.RunFrames(10);  // the node is built and its sprites cached
  game.MoveMouse(400, 300);
  FrameProfile& profile = GetWinApp()->GetFrameProfile();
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
// Argument: the option graphics: 3 the hardware renderer, 1 SDL with alpha
// blending, 0 SDL without.
BENCHMARK(BM_TestNodeFrames)->Arg(3)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
