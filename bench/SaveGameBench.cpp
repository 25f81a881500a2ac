// Writing and checking a save file in memory, and committing one to disk
// (written beside the old file, flushed, renamed over it): the work of one
// quit-and-save and of one sign-in screen showing its six slots.
#include <benchmark/benchmark.h>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/saves/SaveGameLayout.h"
#include "game/saves/SaveGameManager.h"

namespace {

void BM_WriteSaveFile(benchmark::State& state) {
  GetSaveGameManager().ResetGame();
  for (auto _ : state) {
    SaveFileWriter writer = SaveGameLayout::WriteGameState(4);
    benchmark::DoNotOptimize(writer.GetBytes().data());
  }
}
BENCHMARK(BM_WriteSaveFile);

void BM_CheckSaveFile(benchmark::State& state) {
  GetSaveGameManager().ResetGame();
  const std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(4).GetBytes();
  for (auto _ : state) benchmark::DoNotOptimize(SaveGameLayout::Parse(bytes).has_value());
}
BENCHMARK(BM_CheckSaveFile);

void BM_CommitSaveFile(benchmark::State& state) {
  QelTest::TempFolder folder(true);
  GetSaveGameManager().ResetGame();
  const std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(4).GetBytes();
  for (auto _ : state) benchmark::DoNotOptimize(SaveFileWriter::CommitBytes("SaveGame0.sav", bytes));
}
BENCHMARK(BM_CommitSaveFile)->Unit(benchmark::kMicrosecond);

void BM_PeekSixSlots(benchmark::State& state) {
  QelTest::TempFolder folder(true);
  GetSaveGameManager().ResetGame();
  const std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(30).GetBytes();
  for (int slot = 0; slot < 6; slot += 2) SaveFileWriter::CommitBytes(SaveGameManager::GetFileName(slot), bytes);
  for (auto _ : state) {
    int used = 0;
    for (int slot = 0; slot < 6; ++slot) used += GetSaveGameManager().PeekNodeId(slot) != -1 ? 1 : 0;
    benchmark::DoNotOptimize(used);
  }
}
BENCHMARK(BM_PeekSixSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
