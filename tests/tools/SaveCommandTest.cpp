// "qel save": a save game as JSON as the game loads it, what the game would not
// have written on standard error, and the reason a file would be refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/saves/SaveGameLayout.h"
#include "tests/tools/QelToolRun.h"
#include "tools/qel/QelTool.h"

namespace {

using QelTest::QelToolRun;
using QelTest::RunQelTool;

// WriteGameState saves the game's global state, so these tests make a save file by setting globals
// and taking the bytes. The bytes are then cut or altered and given to the tool as a file.
class SaveCommandTest : public testing::Test {
 protected:
  // The globals outlive a test, so values set here would otherwise reach later tests in the same
  // process.
  void TearDown() override { SaveGameLayout::ResetGameState(); }

  QelTest::TempFolder folder_;
};

// Values set away from their new-game state are checked next to values left alone. The buddy item
// has index 2, so the third entry of "owned" is true and "lastPicked" is 2. "chestKeyResult" is 2
// although the test does not set it: that is what the reset leaves.
TEST_F(SaveCommandTest, PrintsEveryPartOfASaveGame) {
  SaveGameLayout::ResetGameState();
  GetProgressState().thread = ProgressState::kTankThread;
  GetProgressState().tankLastNode = 30;
  GetProgressState().charmsGiven = 1;
  GetInventory().AddItem(InventoryItem::kBuddy);
  gRoomPufkaData.talkStage = 2;
  // In the printed array these five flags follow a leading 0, and the remaining count comes last:
  // [0, 1, 0, 0, 1, 1, 3].
  gRoomFilterData.present = {1, 0, 0, 1, 1};
  gRoomFilterData.remaining = 3;
  const std::string path = folder_.Write("SaveGame4.sav", SaveGameLayout::WriteGameState(30).GetBytes());

  const QelToolRun result = RunQelTool({"save", path});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string& json = result.out;
  for (const char* part :
       {"\"magic\": 3674210317", "\"node\": 30", "\"thread\": 2", "\"tankLastNode\": 30", "\"charmsGiven\": 1",
        "\"metLusa\": 0", "\"chestKeyResult\": 2", "\"jellyfishGameLevel\": 0",
        "\"owned\": [false, false, true, false, false, false, false, false, false, false, false, false, false, "
        "false, false, false, false, false, false, false, false, false]",
        "\"lastPicked\": 2", "\"RoomLusa1Data\": [0]", "\"RoomSubChaseData\": [1, 1, 1, 1, 1, 1, 0]",
        "\"RoomPufkaData\": [2, -1]", "\"RoomFilterData\": [0, 1, 0, 0, 1, 1, 3]", "\"RoomTurnfishData\": []"}) {
    // The whole output goes into the message, since a part not found says nothing about what was
    // printed instead.
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  // Each story flag once, by its name.
  EXPECT_EQ(json.find("\"reserved\""), json.rfind("\"reserved\""));
  // The output is one JSON object followed by a newline.
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

// A file cut short prints as the game loads it: status 0, the present values
// as written, zeros for the rest (a node field naming no room: its new-game
// value), and a line on standard error that the file is short.
TEST_F(SaveCommandTest, AShortFilePrintsAsTheGameLoadsIt) {
  SaveGameLayout::ResetGameState();
  GetProgressState().thread = ProgressState::kTankThread;
  GetProgressState().tankLastNode = 30;
  GetInventory().AddItem(InventoryItem::kBuddy);
  gRoomPufkaData.talkStage = 2;
  const std::vector<uint8_t> whole = SaveGameLayout::WriteGameState(30).GetBytes();
  // At 8 bytes the file holds the magic number and the node and nothing more. At 101 the progress
  // and the last picked item are present, but RoomPufkaData is not. At 302 a single byte is
  // missing, and that still has to be reported.
  const struct {
    size_t length;
    std::vector<const char*> shows;
  } cuts[] = {
      {8,
       {"\"node\": 30", "\"thread\": 0", "\"tankLastNode\": 28", "\"chestKeyResult\": 0", "\"lastPicked\": 0",
        "\"RoomSubChaseData\": [0, 0, 0, 0, 0, 0, 0]", "\"RoomPufkaData\": [0, 0]"}},
      {101,
       {"\"node\": 30", "\"thread\": 2", "\"tankLastNode\": 30", "\"chestKeyResult\": 2", "\"lastPicked\": 2",
        "\"RoomPufkaData\": [0, 0]"}},
      {302,
       {"\"thread\": 2", "\"RoomPufkaData\": [2, -1]", "\"RoomTikiSequenceData\": [0]", "\"RoomCrabGameData\": [0]"}},
  };
  for (const auto& cut : cuts) {
    // Every cut starts from the untouched whole file, so the lengths do not depend on their order.
    const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut.length));
    const std::string path = folder_.Write("short.sav", bytes);
    const QelToolRun result = RunQelTool({"save", path});
    ASSERT_EQ(result.status, Qel::QelTool::kExitOk) << result.err;
    for (const char* part : cut.shows) EXPECT_NE(result.out.find(part), std::string::npos) << cut.length << part;
    EXPECT_NE(result.err.find(": the file is short: " + std::to_string(cut.length) + " of 303 bytes"),
              std::string::npos)
        << result.err;
  }
  // A whole file the game wrote has nothing to say.
  EXPECT_TRUE(RunQelTool({"save", folder_.Write("whole.sav", whole)}).err.empty());
}

// Two kinds of odd value are treated differently. A stage outside its range is loaded and printed
// as it stands, while a node that names no room is dropped and the field keeps its value. Both
// leave the status at 0 and are reported with field name and value.
TEST_F(SaveCommandTest, ValuesTheGameNeverWritesPrintAsLoadedWithALineEach) {
  SaveGameLayout::ResetGameState();
  std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(4).GetBytes();
  // The field is little-endian: 0xD2 + 256 x 0x04 = 210 + 1024 = 1234.
  bytes[118] = 0xD2;  // the moonfish stage: 1234
  bytes[119] = 0x04;
  // This is the low byte of the field; the higher bytes are 0 already, so the value becomes 77.
  bytes[16] = 77;  // oceanLastNode: no room
  const QelToolRun result = RunQelTool({"save", folder_.Write("odd.sav", bytes)});
  ASSERT_EQ(result.status, Qel::QelTool::kExitOk) << result.err;
  EXPECT_NE(result.out.find("\"RoomMoonfishData\": [0, 1234, 1]"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"oceanLastNode\": 4"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("RoomMoonfishData.stage is 1234, outside 0..3: loaded as written"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("ProgressState.oceanLastNode is 77, which names no room: it keeps 4"), std::string::npos)
      << result.err;
}

// A refused file prints no JSON, since a partial result could be taken for a loaded game. Contents
// that are wrong give kExitDamaged, a file that cannot be read gives kExitFailed.
TEST_F(SaveCommandTest, AFileTheGameWouldRefuseSaysWhy) {
  SaveGameLayout::ResetGameState();
  std::vector<uint8_t> bytes = SaveGameLayout::WriteGameState(4).GetBytes();
  // Byte 3 is the highest byte of the little-endian magic number, so 0xDB00000D (3674210317)
  // becomes 0xDC00000D.
  bytes[3] = 0xDC;
  QelToolRun result = RunQelTool({"save", folder_.Write("bad.sav", bytes)});
  EXPECT_EQ(result.status, Qel::QelTool::kExitDamaged);
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("the magic number is 0xDC00000D"), std::string::npos) << result.err;

  // The right byte is put back first, so that the length is the one thing wrong with the next
  // file.
  bytes[3] = 0xDB;
  bytes.resize(3);
  result = RunQelTool({"save", folder_.Write("tiny.sav", bytes)});
  EXPECT_EQ(result.status, Qel::QelTool::kExitDamaged);
  EXPECT_NE(result.err.find("3 bytes, too few to hold the magic number"), std::string::npos) << result.err;

  result = RunQelTool({"save", folder_ / "missing.sav"});
  EXPECT_EQ(result.status, Qel::QelTool::kExitFailed);
  // The command takes exactly one path; none and two are both usage errors.
  EXPECT_EQ(RunQelTool({"save"}).status, Qel::QelTool::kExitUsage);
  EXPECT_EQ(RunQelTool({"save", "a.sav", "b.sav"}).status, Qel::QelTool::kExitUsage);
}

}  // namespace
