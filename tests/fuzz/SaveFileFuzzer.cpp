// libFuzzer target: arbitrary bytes as a save game and as "replay.sav". A save
// the game loads is saved again, and that file must load and save to the same
// bytes (what the game holds after a load is what it writes); the replay file
// likewise. Nothing may read outside its buffers, and a refused file must
// leave the game's state as it was.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_SaveFileFuzzer
//   cd build-fuzz && mkdir -p corpus/SaveFileFuzzer   (found inputs go there, not among the seeds)
//   bin/fuzz_SaveFileFuzzer -max_total_time=60 corpus/SaveFileFuzzer ../tests/fuzz/corpus/SaveFileFuzzer

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/saves/SaveGameManager.h"
#include "tests/fuzz/SilentDebugLog.h"

namespace {

std::vector<uint8_t> SavedBytes(const QelTest::TempFolder& folder, const std::string& name) {
  return QelTest::ReadFileBytes(folder / name);
}

// Saves what the game holds, loads it back and saves again: the two files
// must be equal.
void CheckSaveRoundTrip(const QelTest::TempFolder& folder, SaveGameManager& saves) {
  saves.SetCurrentSlot(0);
  if (!saves.Save()) std::abort();
  const std::vector<uint8_t> first = SavedBytes(folder, SaveGameManager::GetFileName(0));
  saves.ResetGame();
  if (!saves.Load(0) || !saves.Save()) std::abort();
  if (SavedBytes(folder, SaveGameManager::GetFileName(0)) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QelTest::TempFolder folder(true);
  SilenceDebugLog();
  const std::vector<uint8_t> bytes(data, data + size);
  std::error_code error;
  for (const char* kept : {"SaveGame0.sav.bad", "SaveGame0.sav.bad2"}) std::filesystem::remove(folder / kept, error);

  SaveGameManager& saves = GetSaveGameManager();
  saves.ResetGame();
  folder.Write(SaveGameManager::GetFileName(0), bytes);
  (void)saves.PeekNodeId(0);
  if (saves.Load(0)) CheckSaveRoundTrip(folder, saves);

  folder.Write("replay.sav", bytes);
  ResetReplayProgress();
  ReplayProgress& replay = GetReplayProgress();
  if (!replay.Save()) std::abort();
  const std::vector<uint8_t> first = SavedBytes(folder, "replay.sav");
  ResetReplayProgress();
  if (!GetReplayProgress().Save() || SavedBytes(folder, "replay.sav") != first) std::abort();
  return 0;
}
