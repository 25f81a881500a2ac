// libFuzzer target: arbitrary bytes as a room data file (tuning, maps,
// character placements) read by the real game. The first byte picks the file
// and the room that reads it; the rest is the file, laid over the generated
// data set (a folder database under the hard-disk root, searched before the
// data set, which is mounted as the CD root). The room is shown for a few
// frames and a click: it plays, or the game ends with an error that begins
// "Room <name>"; nothing may overflow or read outside its buffers.
//
// One game runs on from input to input (the room shown anew each time) until
// an input ends it; the next starts the game again.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_RoomDataFuzzer
//   cd build-fuzz && mkdir -p corpus/RoomDataFuzzer   (found inputs go there, not among the seeds)
//   bin/fuzz_RoomDataFuzzer -max_total_time=600 corpus/RoomDataFuzzer ../tests/fuzz/corpus/RoomDataFuzzer

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "tests/fuzz/SilentDebugLog.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct RoomFile {
  const char* node;
  const char* database;
  const char* file;
};

// The files the first byte picks from (byte % count).
constexpr RoomFile kFiles[] = {
    {"angler", "Angler", "AnglerData"},
    {"angler", "Angler", "AnglerMap0"},
    {"turnfish", "Turnfish", "TurnfishData"},
    {"divercu", "DiverCU", "DiverCUData"},
    {"bubblecatch", "BubbleCatch", "CatchData"},
    {"tikisequence", "TikiSequence", "TikiSequenceData"},
    {"ridecurrent", "ridecurrent", "RideCurrentData"},
    {"jellyfishgame", "JellyfishGame", "JellyfishGameData"},
    {"filter", "Filter", "RoomFilterData"},
    {"volcano", "Volcano", "VolcanoData"},
    {"pufka", "Pufka", "PufkaData"},
    {"moonfish", "Moonfish", "MoonfishData"},
    {"subchase1", "SubChase1", "SubChase1_Data"},
    {"scoop", "scoop", "scoop_TuliAnimPos"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QelTest::TempFolder overlay;
  static const std::string generated = QelTest::GameDriver::GeneratedDataFolder();
  // One game runs from input to input until one ends it.
  static std::unique_ptr<QelTest::GameDriver> game;
  SilenceDebugLog();
  if (size == 0) return 0;
  const RoomFile& room = kFiles[data[0] % std::size(kFiles)];
  // The room in play leaves first, so that the file's database is mounted anew
  // (and the changed file found) when the room comes again.
  if (game && game->IsRunning()) {
    GetNodeManager().RequestNode(Node::kTest);
    game->RunFrames(1);
    Qel::DatabaseManager* databases = Qel::GetDatabaseManager();
    if (!game->IsRunning() || databases->GetUseCount("universal", room.database) > 0 ||
        databases->GetUseCount("eng_usa", room.database) > 0) {
      game.reset();
    }
  }
  std::error_code error;
  std::filesystem::remove_all(overlay.Path() / "universal", error);
  overlay.Write(std::string("universal/") + room.database + "/" + room.file + ".txt",
                std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  if (game && game->IsRunning()) {
    GetNodeManager().RequestNode(NodeStringToID(room.node));
  } else {
    game = std::make_unique<QelTest::GameDriver>();
    game->UseData(generated);
    game->SetOption("graphics", "0");
    game->SetOption("hdpath", overlay.Path().string());
    game->SetOption("cdpath", generated + "/resources");
    game->Start(room.node);
  }
  game->RunFrames(2);
  game->Click(400, 300);
  game->RunFrames(1);
  if (game->Failed()) {
    if (game->GetFailure().rfind("Room ", 0) != 0) {
      std::fprintf(stderr, "%s: an error that names no room: %s\n", room.file, game->GetFailure().c_str());
      std::abort();
    }
    game.reset();
  }
  return 0;
}
