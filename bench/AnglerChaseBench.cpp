// The angler chase's costs: one path search on the full 16 by 12 grid with
// rocks across the way (microseconds), and one whole step of the chase with
// the angler chasing and a school of patrol fish swimming their routes, beside
// the 16.7 ms that one frame at 60 frames per second allows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/minigames/angler/AnglerGame.h"
#include "game/minigames/angler/AnglerGrid.h"
#include "game/minigames/angler/RoomAngler.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Walls with gaps at alternate ends: no line of sight, long walks.
AnglerGrid RockyGrid() {
  AnglerGrid grid;
  for (int column = 3; column < AnglerGrid::kColumns - 1; column += 3) {
    const bool gapBelow = (column / 3) % 2 == 1;
    for (int row = gapBelow ? 0 : 2; row < (gapBelow ? AnglerGrid::kRows - 2 : AnglerGrid::kRows); ++row) {
      grid.Block(column, row);
    }
  }
  return grid;
}

void BM_AnglerPathSearch(benchmark::State& state) {
  const AnglerGrid grid = RockyGrid();
  for (auto _ : state) {
    auto path = grid.PlanPath(25.0f, 325.0f, 775.0f, 275.0f);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_AnglerPathSearch)->Unit(benchmark::kMicrosecond);

void BM_AnglerGameStep(benchmark::State& state) {
  QelTest::GameDriver game;
  game.KeepFramePictures(false);
  if (!game.Start("angler")) {
    state.SkipWithError(game.GetFailure().c_str());
    return;
  }
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomAngler*>(GetNodeManager().GetNode());
  if (!room) {
    state.SkipWithError("no angler chase");
    return;
  }
  game.PressKey("Space");
  AnglerGame* chase = room->GetGame();
  // Everyone in reach: the angler re-plans towards its prey every step.
  AnglerGame::Tuning tuning = chase->GetTuning();
  tuning.belvanRadius = 2000;
  tuning.lusaRadius = 2000;
  tuning.gameLength = 1 << 24;
  chase->SetTuning(tuning);
  const int fish = static_cast<int>(state.range(0));
  for (int i = 0; i < fish; ++i) {
    const int x = 125 + (i % 6) * 100;
    const int y = 125 + (i / 6) * 120;
    chase->OnTxtLine("patrolfish", (std::to_string(x) + " " + std::to_string(y) + " 60 0 2 " + std::to_string(x) + " " +
                                    std::to_string(y) + " " + std::to_string(800 - x) + " " + std::to_string(600 - y))
                                       .c_str());
  }
  game.MoveMouse(700, 500);
  game.RunFrames(5);
  double seconds = 0.0;
  int64_t steps = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    chase->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++steps;
  }
  const double stepMs = steps > 0 ? seconds * 1000.0 / static_cast<double>(steps) : 0.0;
  state.counters["step_ms"] = stepMs;
  state.counters["frame_ms"] = kFrameMs;
  state.counters["frame_share"] = stepMs / kFrameMs;
}
// Argument: the number of patrol fish.
BENCHMARK(BM_AnglerGameStep)->Arg(0)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
