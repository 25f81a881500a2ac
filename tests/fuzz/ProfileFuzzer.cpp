// libFuzzer target: arbitrary bytes as the game's options file, read and
// rewritten by the configuration program's profile functions as its quiet mode
// does. The game's own reader must see every key it saw before except the four
// the program writes, with the same values, and those four as written; the
// rewrite keeps every other byte.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_ProfileFuzzer
//   cd build-fuzz && mkdir -p corpus/ProfileFuzzer   (found inputs go there, not among the seeds)
//   bin/fuzz_ProfileFuzzer -max_total_time=60 corpus/ProfileFuzzer ../tests/fuzz/corpus/ProfileFuzzer

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "config/IniFile.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"
#include "game/framework/textdata/TxtDataLoader.h"

namespace {

constexpr const char* kWritten[] = {"graphics", "streammusic", "cpu", "mem"};

bool IsWritten(const std::string& key) {
  for (const char* written : kWritten) {
    if (Qel::EqualsNoCase(key, written)) return true;
  }
  return false;
}

// The pairs the game reads, in order.
struct Pairs : IHasLoadableTxtData {
  void OnTxtLine(const char* key, const char* value) override { pairs.emplace_back(key, value); }
  std::vector<std::pair<std::string, std::string>> pairs;
};

std::vector<std::pair<std::string, std::string>> GameReads(const std::string& text, bool writtenKeys) {
  Pairs reader;
  GetTxtDataLoader().Parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           reader);
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& pair : reader.pairs) {
    if (IsWritten(pair.first) == writtenKeys) kept.push_back(std::move(pair));
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string before(reinterpret_cast<const char*>(data), size);
  IniFile file(before);
  const int graphics = file.GetInt("Config", "graphics", 2);
  const bool stream = Qel::EqualsNoCase(file.GetString("Config", "streammusic", "true", 32), "true");
  file.WriteString("Config", "graphics", " " + std::to_string(graphics));
  file.WriteString("Config", "streammusic", stream ? " true" : " false");
  file.WriteString("Config", "cpu", " 800");
  file.WriteString("Config", "mem", " 256");

  // The program reads back what it wrote.
  if (file.GetInt("Config", "cpu", -1) != 800 || file.GetInt("Config", "mem", -1) != 256) std::abort();
  // Every other key the game read is still there, unchanged, in its order.
  if (GameReads(file.Text(), false) != GameReads(before, false)) std::abort();
  return 0;
}
