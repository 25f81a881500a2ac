// libFuzzer target: arbitrary bytes as a text data file (room data and tuning,
// maps, character placements, conversations, the options file). The one
// loader splits them into pairs; each value is read every way the game reads
// values (words, ints, floats, points, booleans, and the readings checked
// against a range), and the readers that take their lines without a room take
// them too: the options record, entrances, hidden pebbles and the jellyfish
// game's routes. Nothing may read outside its buffers or overflow.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_TextDataFuzzer
//   cd build-fuzz && mkdir -p corpus/TextDataFuzzer   (found inputs go there, not among the seeds)
//   bin/fuzz_TextDataFuzzer -max_total_time=60 corpus/TextDataFuzzer ../tests/fuzz/corpus/TextDataFuzzer

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/DataValueError.h"
#include "game/framework/nodes/EntranceList.h"
#include "game/framework/shell/AppOptions.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/minigames/jellyfish/JFGameRouteTable.h"
#include "game/rooms/HiddenPebble.h"
#include "tests/fuzz/SilentDebugLog.h"

namespace {

volatile long sink;

class EveryReading : public IHasLoadableTxtData {
 public:
  void OnTxtLine(const char* key, const char* value) override {
    long sum = 0;
    for (int reading = 0; reading < 5; ++reading) {
      ValueTokenizer tokens(value);
      while (tokens.Remaining() > 0) {
        switch (reading) {
          case 0:
            sum += tokens.NextInt();
            break;
          case 1:
            sum += static_cast<long>(tokens.NextFloat() > 0.0f);
            break;
          case 2:
            sum += tokens.NextPoint().x;
            break;
          case 3:
            sum += tokens.NextBool();
            break;
          default:
            sum += tokens.NextString() != nullptr;
            break;
        }
      }
    }
    try {
      ValueTokenizer checked(value);
      sum += checked.RequireInt(key, -32767, 32767);
      sum += static_cast<long>(checked.RequireFloat(key, 0.0f, 1e6f));
      sum += checked.RequirePoint(key, -100, 100).y;
      sum += checked.RequireString(key)[0];
    } catch (const Qel::DataValueError& error) {
      sum += static_cast<long>(error.GetProblem().size());
    }
    try {
      pebble.OnTxtLine(key, value);
    } catch (const Qel::DataValueError&) {}
    entrances.ParseLine(key, value);
    std::string why;
    if (std::string(key) == "route") routes.AddLine(value, &why);
    options.OnTxtLine(key, value);
    sink = sum;
  }

  HiddenPebble pebble{0, "pebble", 0};
  EntranceList entrances;
  JFGameRouteTable routes;
  AppOptions options;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceDebugLog();
  EveryReading receiver;
  GetTxtDataLoader().Parse(std::span<const uint8_t>(data, size), receiver);
  if (receiver.routes.Check().empty()) sink = receiver.routes.VariantCount(0);
  return 0;
}
