// The save slots on disk: writing the current slot safely, loading as the game
// loads (the magic the one check), peeking, deleting, and files without the
// magic kept aside, never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/saves/SaveGameLayout.h"
#include "game/saves/SaveGameManager.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// A save of the current state as if made in `node`.
std::vector<uint8_t> SaveOf(int node) { return SaveGameLayout::WriteGameState(node).GetBytes(); }

class SaveSlotTest : public testing::Test {
 protected:
  void SetUp() override { ResetSaveGameManager(); }
  void TearDown() override { ResetSaveGameManager(); }

  std::string File(const std::string& name) const { return (folder_.Path() / name).string(); }

  QelTest::TempFolder folder_{true};
};

TEST_F(SaveSlotTest, EightSlotsHaveTheirFileNames) {
  EXPECT_EQ(SaveGameManager::GetFileName(0), "SaveGame0.sav");
  EXPECT_EQ(SaveGameManager::GetFileName(7), "SaveGame7.sav");
  EXPECT_EQ(SaveGameManager::GetFileName(8), "");
  EXPECT_EQ(SaveGameManager::GetFileName(-1), "");
  SaveGameManager& saves = GetSaveGameManager();
  EXPECT_FALSE(saves.Load(8));
  EXPECT_EQ(saves.PeekNodeId(-1), -1);
  EXPECT_FALSE(saves.Exists(8));
}

TEST_F(SaveSlotTest, LoadingASlotBringsBackItsStateButNotItsSlot) {
  GetProgressState().oceanLastNode = 23;
  GetInventory().AddItem(InventoryItem::kAddress);
  gRoomMoonfishData.stage = 2;
  folder_.Write("SaveGame7.sav", SaveOf(23));
  GetSaveGameManager().ResetGame();
  EXPECT_EQ(GetSaveGameManager().PeekNodeId(7), 23);

  ASSERT_TRUE(GetSaveGameManager().Load(7));
  EXPECT_EQ(GetProgressState().oceanLastNode, 23);
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kAddress));
  EXPECT_EQ(gRoomMoonfishData.stage, 2);
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), -1);
}

TEST_F(SaveSlotTest, AFileWithoutTheMagicChangesNothingAndCountsAsNoSave) {
  std::vector<uint8_t> bytes = SaveOf(23);
  bytes[0] ^= 1;
  folder_.Write("SaveGame1.sav", bytes);
  folder_.Write("SaveGame2.sav", std::vector<uint8_t>{0x0D, 0x00});
  gRoomMoonfishData.stage = 3;
  const std::vector<uint8_t> before = SaveOf(4);

  QelTest::LogCapture log;
  SaveGameManager& saves = GetSaveGameManager();
  for (int slot : {1, 2}) {
    EXPECT_FALSE(saves.Load(slot));
    EXPECT_EQ(saves.PeekNodeId(slot), -1);
    EXPECT_TRUE(saves.Exists(slot));
  }
  EXPECT_EQ(SaveOf(4), before);
  EXPECT_TRUE(log.Contains("Unable to load game"));
  EXPECT_TRUE(log.Contains("SaveGame1.sav refused: the magic number"));
  EXPECT_TRUE(log.Contains("SaveGame2.sav refused: the file has 2 bytes"));
  // A missing slot is no failure worth a line.
  log.Clear();
  EXPECT_FALSE(saves.Load(3));
  EXPECT_FALSE(saves.Exists(3));
  EXPECT_EQ(saves.PeekNodeId(3), -1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveSlotTest, AShortFileLoadsAndSaysSoInTheLog) {
  GetProgressState().thread = ProgressState::kOceanThread;
  GetProgressState().oceanLastNode = 23;
  gRoomMoonfishData.stage = 2;
  std::vector<uint8_t> bytes = SaveOf(23);
  bytes.resize(120);  // inside the moonfish room's record
  folder_.Write("SaveGame2.sav", bytes);
  GetSaveGameManager().ResetGame();
  gRoomMoonfishData.introHeard = 1;

  QelTest::LogCapture log;
  SaveGameManager& saves = GetSaveGameManager();
  EXPECT_EQ(saves.PeekNodeId(2), 23);
  ASSERT_TRUE(saves.Load(2));
  EXPECT_EQ(GetProgressState().oceanLastNode, 23);
  EXPECT_EQ(gRoomMoonfishData.introHeard, 0);
  // Two of the stage's four bytes are there: the low ones, as written.
  EXPECT_EQ(gRoomMoonfishData.stage, 2);
  EXPECT_EQ(gRoomMoonfishData.exitScenePending, 0);
  EXPECT_TRUE(
      log.Contains("save game SaveGame2.sav: the file is short: 120 of 303 bytes, ending in "
                   "RoomMoonfishData.stage"));
}

// A save never replaces a file that the game refuses to load: it is kept
// beside the slot under the first free ".bad" name.
TEST_F(SaveSlotTest, AFileWithoutTheMagicIsKeptAsideBeforeTheSlotIsSaved) {
  std::vector<uint8_t> other = SaveOf(30);
  other[3] = 0xDC;
  const std::vector<uint8_t> tiny = {0x0D};
  SaveGameManager& saves = GetSaveGameManager();
  saves.SetCurrentSlot(2);

  QelTest::LogCapture log;
  folder_.Write("SaveGame2.sav", other);
  ASSERT_TRUE(saves.Save());
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame2.sav.bad")), other);
  EXPECT_TRUE(
      log.Contains("WARN: SaveGame2.sav is no save game (the magic number is 0xDC00000D, not 0xDB00000D): "
                   "kept as SaveGame2.sav.bad before saving"));
  EXPECT_NE(saves.PeekNodeId(2), -1);
  // A good save is replaced as always, with nothing kept.
  ASSERT_TRUE(saves.Save());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "SaveGame2.sav.bad2"));

  // The next refused file takes the next name; the first stays.
  folder_.Write("SaveGame2.sav", tiny);
  ASSERT_TRUE(saves.Save());
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame2.sav.bad")), other);
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame2.sav.bad2")), tiny);

  // No free name left: nothing is saved, the refused file stays.
  for (int copy = 3; copy <= SaveFileWriter::kKeptAsideCopies; ++copy) {
    folder_.Write("SaveGame2.sav.bad" + std::to_string(copy), tiny);
  }
  folder_.Write("SaveGame2.sav", other);
  log.Clear();
  EXPECT_FALSE(saves.Save());
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame2.sav")), other);
  EXPECT_TRUE(log.Contains("cannot be kept aside"));
  EXPECT_TRUE(log.Contains("Unable to save game"));
}

TEST_F(SaveSlotTest, DeletingRemovesTheSlotsFileOnly) {
  folder_.Write("SaveGame6.sav", SaveOf(30));
  folder_.Write("SaveGame5.sav", SaveOf(31));
  GetSaveGameManager().Delete(6);
  GetSaveGameManager().Delete(4);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "SaveGame6.sav"));
  EXPECT_EQ(GetSaveGameManager().PeekNodeId(5), 31);
}

// Saving needs the game: the node current when saving goes into the file.
class SaveGameTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(2);
    ASSERT_TRUE(game_.ShowNode(23, [] { return std::make_unique<QelTest::TestRoom>(); }));
  }

  std::filesystem::path File(const char* name) const { return std::filesystem::path(game_.GetWorkFolder()) / name; }

  QelTest::GameDriver game_;
};

TEST_F(SaveGameTest, SavingWritesTheCurrentSlotInTheCurrentNode) {
  SaveGameManager& saves = GetSaveGameManager();
  saves.SetCurrentSlot(-1);
  EXPECT_FALSE(saves.Save());
  EXPECT_FALSE(std::filesystem::exists(File("SaveGame0.sav")));

  saves.SetCurrentSlot(6);
  GetInventory().AddItem(InventoryItem::kBuddy);
  ASSERT_TRUE(saves.Save());
  const std::vector<uint8_t> bytes = QelTest::ReadFileBytes(File("SaveGame6.sav").string());
  ASSERT_EQ(bytes.size(), 303u);
  EXPECT_EQ(bytes[0], 0x0D);
  EXPECT_EQ(bytes[3], 0xDB);
  EXPECT_EQ(bytes[4], 23);
  EXPECT_EQ(bytes[76 + InventoryItem::kBuddy], 1);
  EXPECT_EQ(saves.PeekNodeId(6), 23);
  EXPECT_FALSE(std::filesystem::exists(File("SaveGame6.sav.tmp")));
}

TEST_F(SaveGameTest, AFailedSaveIsReportedAndKeepsTheOldSave) {
  SaveGameManager& saves = GetSaveGameManager();
  saves.SetCurrentSlot(1);
  ASSERT_TRUE(saves.Save());
  const std::vector<uint8_t> old = QelTest::ReadFileBytes(File("SaveGame1.sav").string());

  // The temporary file cannot be made: the old save stays whole.
  std::filesystem::create_directory(File("SaveGame1.sav.tmp"));
  GetInventory().AddItem(InventoryItem::kMask);
  QelTest::LogCapture log;
  EXPECT_FALSE(saves.Save());
  EXPECT_TRUE(log.Contains("Unable to save game"));
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame1.sav").string()), old);

  // The file cannot be replaced: the temporary file goes again.
  saves.SetCurrentSlot(2);
  std::filesystem::create_directory(File("SaveGame2.sav"));
  log.Clear();
  EXPECT_FALSE(saves.Save());
  EXPECT_TRUE(log.Contains("Unable to save game"));
  EXPECT_FALSE(std::filesystem::exists(File("SaveGame2.sav.tmp")));
}

// Saving writes what the game holds, also values the game never writes itself:
// a player's progress is never dropped for them.
TEST_F(SaveGameTest, SavingWritesWhatTheGameHolds) {
  SaveGameManager& saves = GetSaveGameManager();
  saves.SetCurrentSlot(1);
  GetProgressState().thread = 9;
  gRoomMoonfishData.stage = 1234;
  GetInventory().AddItem(InventoryItem::kMask);
  ASSERT_TRUE(saves.Save());
  saves.ResetGame();
  ASSERT_TRUE(saves.Load(1));
  EXPECT_EQ(GetProgressState().thread, 9);
  EXPECT_EQ(gRoomMoonfishData.stage, 1234);
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kMask));
}

}  // namespace
