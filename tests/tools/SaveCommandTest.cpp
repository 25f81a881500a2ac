// "qel save": a save game as JSON, and the reason a file would be refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "tools/qel/QelTool.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/framework/story/SaveGameLayout.h"
#include "QelSDK/src/headless/TempFolder.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = Qel::QelTool::Run(args, out, err);
  return {status, out.str(), err.str()};
}

class SaveCommandTest : public testing::Test {
 protected:
  void TearDown() override { SaveGameLayout::ResetGameState(); }

  QelTest::TempFolder folder_;
};

TEST_F(SaveCommandTest, PrintsEveryPartOfASaveGame) {
  SaveGameLayout::ResetGameState();
  GetProgressState().thread = ProgressState::kTankThread;
  GetProgressState().tankLastNode = 30;
  GetProgressState().charmsGiven = 1;
  GetInventory().AddItem(InventoryItem::kBuddy);
  gRoomPufkaData.talkStage = 2;
  gRoomFilterData.present = {1, 0, 0, 1, 1};
  gRoomFilterData.remaining = 3;
  const std::string path = folder_.Write("SaveGame4.sav", SaveGameLayout::WriteGameState(30).GetBytes());

  const Result result = RunTool({"save", path});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string& json = result.out;
  for (const char* part :
       {"\"magic\": 3674210317", "\"node\": 30", "\"thread\": 2", "\"tankLastNode\": 30", "\"charmsGiven\": 1",
        "\"metLusa\": 0", "\"chestKeyResult\": 2", "\"jellyfishGameLevel\": 0",
        "\"owned\": [false, false, true, false, false, false, false, false, false, false, false, false, false, "
        "false, false, false, false, false, false, false, false, false]",
        "\"lastPicked\": 2", "\"RoomLusa1Data\": [0]", "\"RoomSubChaseData\": [1, 1, 1, 1, 1, 1, 0]",
        "\"RoomPufkaData\": [2, -1]", "\"RoomFilterData\": [0, 1, 0, 0, 1, 1, 3]", "\"RoomTurnfishData\": []"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  // Each story flag once, by its name.
  EXPECT_EQ(json.find("\"reserved\""), json.rfind("\"reserved\""));
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST_F(SaveCommandTest, AFileTheGameWouldRefuseSaysWhy) {
  SaveGameLayout::ResetGameState();
  std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(4).GetBytes();
  bytes[118] = 9;  // the moonfish stage
  const std::string bad = folder_.Write("bad.sav", bytes);
  Result result = RunTool({"save", bad});
  EXPECT_EQ(result.status, Qel::QelTool::kExitDamaged);
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("RoomMoonfishData.stage is 9"), std::string::npos) << result.err;

  bytes.resize(10);
  result = RunTool({"save", folder_.Write("short.sav", bytes)});
  EXPECT_EQ(result.status, Qel::QelTool::kExitDamaged);
  EXPECT_NE(result.err.find("10 bytes"), std::string::npos) << result.err;

  result = RunTool({"save", folder_ / "missing.sav"});
  EXPECT_EQ(result.status, Qel::QelTool::kExitFailed);
  EXPECT_EQ(RunTool({"save"}).status, Qel::QelTool::kExitUsage);
  EXPECT_EQ(RunTool({"save", "a.sav", "b.sav"}).status, Qel::QelTool::kExitUsage);
}

}  // namespace
