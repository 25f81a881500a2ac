// Rooms with very many objects: the object list (adds with the duplicate-name
// check, name lookups), an object file of 50,000 objects, and the real game
// entering a room whose data file holds 50,000 "exit" lines (each an invisible
// click area, so 50,000 objects in the node). Each must stay linear in the
// objects: the room's entry well under a second.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/GameObjectLoader.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/story/NodeIds.h"
#include "tests/support/GeneratedFile.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kObjects = 50000;

void BM_ObjectListAddAndFind(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TextObject>> objects;
  for (int i = 0; i < count; ++i) {
    objects.push_back(std::make_unique<TextObject>("object" + std::to_string(i), "courier", 10));
    objects.back()->SetZ(i % 7);
  }
  for (auto _ : state) {
    GameObjectList list;
    for (const auto& object : objects) list.Add(object.get());
    for (int i = 0; i < count; i += 97)
      benchmark::DoNotOptimize(list.FindByName(("OBJECT" + std::to_string(i)).c_str()));
    for (const auto& object : objects) list.Remove(object.get());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_ObjectListAddAndFind)->Arg(5000)->Arg(kObjects)->Arg(4 * kObjects)->Unit(benchmark::kMillisecond);

void BM_ObjectFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "[text label" + std::to_string(i) + " none]\r\nx = " + std::to_string(i % 800) +
            "\r\nz = " + std::to_string(i % 5) + "\r\n";
  }
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  for (auto _ : state) {
    GameObjectList list;
    std::vector<std::unique_ptr<GenericObject>> made;
    GetGameObjectLoader().Parse(bytes, list, made);
    benchmark::DoNotOptimize(list.GetCount());
    state.PauseTiming();
    list.Clear();
    made.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_ObjectFile)->Arg(5000)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// The meeting with Lusa, its data file replaced by one with 50,000 exits; the
// timing covers the node switch into the room and its first frame.
void BM_RoomWith50000Exits(benchmark::State& state) {
  const std::string data = QelTest::GameDriver::PrivateDataFolder();
  const std::string room = "Lusa1Data";
  std::string database;
  for (const QelTest::GeneratedFile& file : QelTest::ListGeneratedFiles(data, "txt")) {
    if (Qel::EqualsNoCase(file.Stem(), room)) database = file.database;
  }
  if (database.empty()) {
    state.SkipWithError("the generated data has no Lusa1Data");
    return;
  }
  std::string text = "entrance = lusa2 east\r\n";
  for (int i = 0; i < kObjects; ++i) {
    text += "exit = " + std::to_string(i % 780) + " " + std::to_string(i % 580) + " 5 20 20 lusa2 east east\r\n";
  }
  QelTest::TempFolder overlay;
  overlay.Write("universal/" + database + "/" + room + ".txt", text);

  QelTest::GameDriver game;
  game.SetOption("graphics", "0");
  game.SetOption("hdpath", overlay.Path().string());
  game.SetOption("cdpath", data + "/resources");
  if (!game.Start("test")) {
    state.SkipWithError(game.GetFailure().c_str());
    return;
  }
  game.RunFrames(1);
  for (auto _ : state) {
    GetNodeManager().RequestNode(Node::kLusa1);
    game.RunFrames(1);
    state.PauseTiming();
    if (game.Failed() || GetNodeManager().GetNode()->GetObjects().GetCount() < kObjects) {
      state.SkipWithError("the room did not come up with its exits");
      break;
    }
    GetNodeManager().RequestNode(Node::kTest);
    game.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomWith50000Exits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
