// The save slots on disk: writing the current slot safely, loading as the game
// loads (the magic the one check), peeking, deleting, and files without the
// magic kept aside before a save, which is never refused for them.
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

// The node a slot shows is a picture of the room it was saved in: a saved
// node that names no room shows none (0), and the slot still holds a save,
// since -1 is what an empty slot peeks.
TEST_F(SaveSlotTest, ASavedNodeThatNamesNoRoomPeeksAsNone) {
  const struct {
    int32_t saved;
    int peeked;
  } cases[] = {{Node::kVolcano, Node::kVolcano},
               {Node::kTest, Node::kTest},
               {Node::kNone, Node::kNone},
               {-1, Node::kNone},
               {49, Node::kNone},
               {0x7FFFFFFF, Node::kNone}};
  SaveGameManager& saves = GetSaveGameManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    folder_.Write("SaveGame4.sav", SaveOf(c.saved));
    EXPECT_EQ(saves.PeekNodeId(4), c.peeked);
    EXPECT_TRUE(saves.Load(4));
  }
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
}

// With every ".bad" name of the slot taken, the save is written all the same:
// the player's progress goes before one more unreadable file, and the nine
// copies kept before stay as they are.
TEST_F(SaveSlotTest, ASaveIsWrittenWhenEveryKeptAsideNameIsTaken) {
  SaveGameManager& saves = GetSaveGameManager();
  saves.SetCurrentSlot(3);
  std::vector<std::vector<uint8_t>> kept;
  for (int copy = 1; copy <= SaveFileWriter::kKeptAsideCopies; ++copy) {
    kept.push_back({0x0D, static_cast<uint8_t>(copy)});
    folder_.Write("SaveGame3.sav.bad" + (copy == 1 ? std::string() : std::to_string(copy)), kept.back());
  }
  folder_.Write("SaveGame3.sav", std::vector<uint8_t>{0xFF, 0xFF});
  GetInventory().AddItem(InventoryItem::kPearl);

  QelTest::LogCapture log;
  ASSERT_TRUE(saves.Save());
  EXPECT_EQ(QelTest::ReadFileBytes(File("SaveGame3.sav")), SaveOf(Node::kNone));
  for (int copy = 1; copy <= SaveFileWriter::kKeptAsideCopies; ++copy) {
    const std::string name = "SaveGame3.sav.bad" + (copy == 1 ? std::string() : std::to_string(copy));
    EXPECT_EQ(QelTest::ReadFileBytes(File(name)), kept[static_cast<size_t>(copy - 1)]) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "SaveGame3.sav.bad10"));
  EXPECT_TRUE(log.Contains("WARN: SaveGame3.sav is no save game (the file has 2 bytes, too few"));
  EXPECT_TRUE(
      log.Contains("cannot be kept aside (SaveGame3.sav.bad to .bad9 are taken, or it cannot be renamed): "
                   "the save replaces it"));
  EXPECT_FALSE(log.Contains("Unable to save game"));

  // What was saved loads again.
  saves.ResetGame();
  ASSERT_TRUE(saves.Load(3));
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kPearl));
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
