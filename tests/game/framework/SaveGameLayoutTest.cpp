// The save file's layout byte for byte, its reset values, and the checks that
// keep a damaged file from reaching the game's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ByteWriter.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomAbyssData.h"
#include "game/minigames/angler/RoomAnglerData.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchData.h"
#include "game/rooms/RoomBubblesData.h"
#include "game/rooms/RoomChestCUData.h"
#include "game/minigames/crabgame/RoomCrabGameData.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/rooms/RoomGlorpoData.h"
#include "game/rooms/RoomJellyfishData.h"
#include "game/minigames/jellyfish/RoomJellyfishGameData.h"
#include "game/rooms/RoomLusa1Data.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/rooms/RoomOstraData.h"
#include "game/rooms/RoomPreCrabsData.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/minigames/ridecurrent/RoomRideCurrentData.h"
#include "game/rooms/RoomScuvellData.h"
#include "game/rooms/RoomSubChaseData.h"
#include "game/rooms/RoomSubHall2Data.h"
#include "game/minigames/tiki/RoomTikiSequenceData.h"
#include "game/rooms/RoomToothclubData.h"
#include "game/rooms/RoomTurtlesData.h"
#include "game/rooms/RoomVolcanoData.h"
#include "game/rooms/RoomZaeData.h"
#include "game/framework/story/SaveGameLayout.h"
#include "game/framework/nodes/SaveGameManager.h"

namespace {

// The file of a new game saved in node 4, written field by field from the
// layout's table (not through the game's writers).
std::vector<uint8_t> NewGameImage() {
  Qel::ByteWriter w;
  w.U32(0xDB00000D);
  w.I32(4);
  for (int value : {0, 28, 4, 28, 4, 44, 44}) w.I32(value);
  w.Zeros(14);
  w.I32(2);
  w.Zeros(18);
  w.I32(0);
  w.Zeros(22);
  w.I32(23);
  w.U8(0);                                          // 102 Lusa1
  w.Zeros(3);                                       // 103 Toothclub
  w.U8(0);                                          // 106 Angler
  for (int value : {1, 1, 1, 1, 1, 1, 0}) w.U8(static_cast<uint8_t>(value));  // 107 SubChase
  w.U8(0);                                          // 114 SubHall2
  w.Zeros(2);                                       // 115 Abyss
  w.U8(0); w.I32(0); w.U8(1);                       // 117 Moonfish
  w.I32(0); w.U8(0); w.U8(0);                       // 123 Jellyfish
  w.U8(0);                                          // 129 JellyfishGame
  w.Zeros(2);                                       // 130 Turtles
  w.U8(0);                                          // 132 RideCurrent
  w.U8(0);                                          // 133 PreCrabs
  w.I32(0); w.I32(-1);                              // 134 Pufka
  w.I32(-1); w.U8(0); w.U8(0);                      // 142 Glorpo
  w.I32(-1); w.U8(0); w.U8(0);                      // 148 Scuvell
  for (int i = 0; i < 25; ++i) w.I32(-1);           // 154 DiverCU
  w.I32(-1); w.U8(0); w.U8(0);                      // 254 Bubbles
  w.I32(-1);                                        // 260 ChestCU
  w.U8(0);                                          // 264 BubbleCatch
  w.I32(-1); w.U8(0); w.U8(0); w.U8(0);             // 265 Zae
  w.Zeros(2);                                       // 272 Volcano
  w.Zeros(2);                                       // 274 Ostra
  w.U8(0);                                          // 276 Filter
  for (int value : {1, 1, 1, 1, 1, 5}) w.I32(value);
  w.U8(0);                                          // 301 TikiSequence
  w.U8(0);                                          // 302 CrabGame
  return w.Take();                                  // 303 Turnfish: nothing
}

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A value of its own in many fields of every part, so a field written at a
// wrong place shows; Patch puts the same values into a new-game image.
void FillDistinct() {
  GetSaveGameManager().ResetGame();
  ProgressState& p = GetProgressState();
  p.thread = 2;
  p.tankLastNode = 31;
  p.oceanLastNode = 23;
  p.tankCameFrom = 30;
  p.oceanCameFrom = 5;
  p.convergedLastNode = 45;
  p.convergedCameFrom = 43;
  p.metLusa = 1;
  p.subChaseTorpedoReached = 1;
  p.jellyfishGameCompleted = 1;
  p.turnfishGameWon = 1;
  p.chestUnlocked = 1;
  p.chestKeyResult = 0;
  p.rideCurrentWon = 1;
  p.sub1Visited = 1;
  p.jellyfishGameLevel = 7;
  Inventory& inventory = GetInventory();
  inventory.AddItem(InventoryItem::kMask);
  inventory.AddItem(InventoryItem::kPebbleBag);
  gRoomLusa1Data.introSeen = 1;
  gRoomToothclubData.sharkDistracted = 1;
  gRoomAnglerData.introHeard = 1;
  gRoomSubChaseData.chase1IntroPending = 0;
  gRoomSubChaseData.grintAttacked = 1;
  gRoomSubHall2Data.buddyBrought = 1;
  gRoomAbyssData.introHeard = 1;
  gRoomMoonfishData.stage = 3;
  gRoomMoonfishData.exitScenePending = 0;
  gRoomJellyfishData.reserved = 0x01020304;
  gRoomJellyfishData.trenchSeen = 1;
  gRoomJellyfishGameData.firstVisitDone = 1;
  gRoomTurtlesData.torvoMet = 1;
  gRoomRideCurrentData.introHeard = 1;
  gRoomPreCrabsData.pairTalked = 1;
  gRoomPufkaData.talkStage = 2;
  gRoomPufkaData.pebblePlace = 1;
  gRoomGlorpoData.pebblePlace = 0;
  gRoomGlorpoData.messageGiven = 1;
  gRoomScuvellData.pebblePlace = 2;
  gRoomScuvellData.scuvellMet = 1;
  for (int i = 0; i < 25; ++i) gRoomDiverCUData.grid[static_cast<size_t>(i)] = i - 1;
  gRoomBubblesData.pebblePlace = 1;
  gRoomBubblesData.exitHintHeard = 1;
  gRoomChestCUData.keyHole = 4;
  gRoomBubbleCatchData.entered = 1;
  gRoomZaeData.pebblePlace = 0;
  gRoomZaeData.frondTaken = 1;
  gRoomVolcanoData.pebblesShown = 1;
  gRoomOstraData.ostraMet = 1;
  gRoomFilterData.introHeard = 1;
  gRoomFilterData.present = {1, 0, 1, 0, 1};
  gRoomFilterData.remaining = 3;
  gRoomTikiSequenceData.introHeard = 1;
}

void Patch(std::vector<uint8_t>& b) {
  const int32_t nodes[] = {2, 31, 23, 30, 5, 45, 43};
  for (size_t i = 0; i < 7; ++i) PutI32(b, 8 + 4 * i, nodes[i]);
  for (size_t at : {36, 38, 41, 43, 49, 55, 71}) b.at(at) = 1;
  PutI32(b, 50, 0);
  PutI32(b, 72, 7);
  b.at(76) = 1;
  b.at(97) = 1;
  PutI32(b, 98, 21);
  for (size_t at : {102, 105, 106, 113, 114, 116, 127, 129, 131, 132, 133, 147, 152, 259, 264, 271, 273, 274, 276, 301}) {
    b.at(at) = 1;
  }
  b.at(107) = 0;
  PutI32(b, 118, 3);
  b.at(122) = 0;
  PutI32(b, 123, 0x01020304);
  PutI32(b, 134, 2);
  PutI32(b, 138, 1);
  PutI32(b, 142, 0);
  PutI32(b, 148, 2);
  for (int i = 0; i < 25; ++i) PutI32(b, 154 + 4 * static_cast<size_t>(i), i - 1);
  PutI32(b, 254, 1);
  PutI32(b, 260, 4);
  PutI32(b, 265, 0);
  const int32_t present[] = {1, 0, 1, 0, 1};
  for (size_t i = 0; i < 5; ++i) PutI32(b, 277 + 4 * i, present[i]);
  PutI32(b, 297, 3);
}

std::vector<uint8_t> GameState(int32_t node = 4) { return SaveGameLayout::WriteGameState(node).GetBytes(); }

class SaveGameLayoutTest : public testing::Test {
 protected:
  void SetUp() override { GetSaveGameManager().ResetGame(); }
  void TearDown() override { GetSaveGameManager().ResetGame(); }
};

TEST_F(SaveGameLayoutTest, ANewGameIsWrittenAsTheLayoutSays) {
  const std::vector<uint8_t> bytes = GameState();
  ASSERT_EQ(bytes.size(), 303u);
  EXPECT_EQ(bytes[0], 0x0D);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0xDB);
  EXPECT_EQ(bytes, NewGameImage());
}

TEST_F(SaveGameLayoutTest, EveryFieldLandsAtItsOffset) {
  FillDistinct();
  std::vector<uint8_t> expected = NewGameImage();
  Patch(expected);
  const std::vector<uint8_t> bytes = GameState();
  ASSERT_EQ(bytes.size(), expected.size());
  for (size_t at = 0; at < bytes.size(); ++at) EXPECT_EQ(bytes[at], expected[at]) << "offset " << at;
}

TEST_F(SaveGameLayoutTest, RoomRecordsComeInTheirFixedOrder) {
  const struct {
    const char* name;
    size_t offset;
  } table[] = {
      {"RoomLusa1Data", 102},       {"RoomToothclubData", 103},    {"RoomAnglerData", 106},
      {"RoomSubChaseData", 107},    {"RoomSubHall2Data", 114},     {"RoomAbyssData", 115},
      {"RoomMoonfishData", 117},    {"RoomJellyfishData", 123},    {"RoomJellyfishGameData", 129},
      {"RoomTurtlesData", 130},     {"RoomRideCurrentData", 132},  {"RoomPreCrabsData", 133},
      {"RoomPufkaData", 134},       {"RoomGlorpoData", 142},       {"RoomScuvellData", 148},
      {"RoomDiverCUData", 154},     {"RoomBubblesData", 254},      {"RoomChestCUData", 260},
      {"RoomBubbleCatchData", 264}, {"RoomZaeData", 265},          {"RoomVolcanoData", 272},
      {"RoomOstraData", 274},       {"RoomFilterData", 276},       {"RoomTikiSequenceData", 301},
      {"RoomCrabGameData", 302},    {"RoomTurnfishData", 303},
  };
  const auto& records = SaveGameLayout::Records();
  ASSERT_EQ(records.size(), std::size(table));
  size_t offset = SaveGameLayout::kRecordsOffset;
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_STREQ(records[i]->GetName(), table[i].name);
    EXPECT_EQ(offset, table[i].offset) << table[i].name;
    SaveFileWriter writer;
    records[i]->Save(writer);
    offset += writer.GetBytes().size();
  }
  EXPECT_EQ(offset, SaveGameLayout::kSize);
}

TEST_F(SaveGameLayoutTest, ResetGameGivesEveryRecordItsNewGameValue) {
  FillDistinct();
  gRoomJellyfishData.reserved = 77;
  GetSaveGameManager().ResetGame();
  std::vector<uint8_t> expected = NewGameImage();
  // The jellyfish room's first int is the one value the reset leaves alone.
  PutI32(expected, 123, 77);
  EXPECT_EQ(GameState(), expected);
  EXPECT_EQ(gRoomRideCurrentData.introHeard, 0);
  EXPECT_EQ(GetInventory().lastPicked, InventoryItem::kNone);
  gRoomJellyfishData.reserved = 0;
}

TEST_F(SaveGameLayoutTest, AFileReadBackGivesTheSameState) {
  FillDistinct();
  const std::vector<uint8_t> saved = GameState(31);
  GetSaveGameManager().ResetGame();
  ASSERT_TRUE(SaveGameLayout::Apply(saved));
  EXPECT_EQ(GameState(31), saved);
  const auto contents = SaveGameLayout::Parse(saved);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->nodeId, 31);
  EXPECT_EQ(contents->progress.oceanLastNode, 23);
  EXPECT_TRUE(contents->inventory.Owns(InventoryItem::kPebbleBag));
}

TEST_F(SaveGameLayoutTest, FieldsWithoutMeaningTakeAnyValue) {
  std::vector<uint8_t> bytes = NewGameImage();
  bytes[56] = 9;      // ProgressState::reserved
  bytes[104] = 0xAB;  // RoomToothclubData::reserved
  PutI32(bytes, 123, -5);
  bytes[128] = 0xFF;  // RoomJellyfishData::reserved2
  bytes[302] = 7;     // RoomCrabGameData
  ASSERT_TRUE(SaveGameLayout::Apply(bytes));
  EXPECT_EQ(GameState(), bytes);
}

struct Damage {
  const char* what;
  size_t offset;
  int32_t value;
  int width;
  const char* reason;
};

class SaveGameRefusalTest : public testing::TestWithParam<Damage> {
 protected:
  void TearDown() override { GetSaveGameManager().ResetGame(); }
};

TEST_P(SaveGameRefusalTest, TheFileIsRefusedAndNothingChanges) {
  const Damage& damage = GetParam();
  std::vector<uint8_t> bytes = NewGameImage();
  if (damage.width == 4) {
    PutI32(bytes, damage.offset, damage.value);
  } else {
    bytes.at(damage.offset) = static_cast<uint8_t>(damage.value);
  }
  FillDistinct();
  const std::vector<uint8_t> before = GameState();
  std::string why;
  EXPECT_FALSE(SaveGameLayout::Apply(bytes, &why)) << damage.what;
  EXPECT_NE(why.find(damage.reason), std::string::npos) << why;
  EXPECT_EQ(GameState(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveGameRefusalTest,
    testing::Values(Damage{"another magic", 0, static_cast<int32_t>(0xDB00000Eu), 4, "magic"},
                    Damage{"no node", 4, 0, 4, "header.node"}, Damage{"node past the table", 4, 49, 4, "node"},
                    Damage{"thread 4", 8, 4, 4, "ProgressState.thread"},
                    Damage{"unknown last room", 12, 100, 4, "tankLastNode"},
                    Damage{"unknown came-from room", 32, -1, 4, "convergedCameFrom"},
                    Damage{"flag 2", 36, 2, 1, "metLusa"}, Damage{"key result 3", 50, 3, 4, "chestKeyResult"},
                    Damage{"last flag 2", 71, 2, 1, "sub1Visited"},
                    Damage{"jellyfish level 12", 72, 12, 4, "jellyfishGameLevel"},
                    Damage{"owned 2", 76, 2, 1, "Inventory.Mask"},
                    Damage{"picked item 22", 98, 22, 4, "lastPicked"},
                    Damage{"picked item -1", 98, -1, 4, "lastPicked"},
                    Damage{"chase flag 5", 107, 5, 1, "RoomSubChaseData.chase1IntroPending"},
                    Damage{"moonfish stage 4", 118, 4, 4, "RoomMoonfishData.stage"},
                    Damage{"pufka stage -1", 134, -1, 4, "RoomPufkaData.talkStage"},
                    Damage{"pebble place 3", 138, 3, 4, "RoomPufkaData.pebblePlace"},
                    Damage{"tile 24", 154, 24, 4, "RoomDiverCUData.grid"},
                    Damage{"key hole 5", 260, 5, 4, "RoomChestCUData.keyHole"},
                    Damage{"pebble present 2", 277, 2, 4, "RoomFilterData.present"},
                    Damage{"pebbles remaining 6", 297, 6, 4, "RoomFilterData.remaining"},
                    Damage{"tiki flag 3", 301, 3, 1, "RoomTikiSequenceData.introHeard"}));

TEST_F(SaveGameLayoutTest, ShortAndLongFilesAreRefused) {
  const std::vector<uint8_t> image = NewGameImage();
  std::string why;
  EXPECT_FALSE(SaveGameLayout::Parse(std::vector<uint8_t>(image.begin(), image.end() - 1), &why));
  EXPECT_NE(why.find("302 bytes"), std::string::npos) << why;
  std::vector<uint8_t> longer = image;
  longer.push_back(0);
  EXPECT_FALSE(SaveGameLayout::Parse(longer, &why));
  EXPECT_NE(why.find("more than 303"), std::string::npos) << why;
  EXPECT_FALSE(SaveGameLayout::Parse({}, &why));
}

// Every cut, every single flipped bit and longer files: a refused file leaves
// the state as it was, and a taken one becomes exactly the state.
TEST_F(SaveGameLayoutTest, DamagedFilesNeverReachTheState) {
  FillDistinct();
  const std::vector<uint8_t> good = GameState(31);
  GetSaveGameManager().ResetGame();
  gRoomMoonfishData.stage = 1;
  const std::vector<uint8_t> before = GameState(4);

  auto check = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
    const auto contents = SaveGameLayout::Parse(bytes);
    const bool taken = SaveGameLayout::Apply(bytes);
    ASSERT_EQ(taken, contents.has_value()) << what;
    if (!taken) {
      ASSERT_EQ(GameState(4), before) << what;
      return;
    }
    ASSERT_EQ(GameState(contents->nodeId), bytes) << what;
    ASSERT_TRUE(SaveGameLayout::Apply(before));
  };

  for (size_t length = 0; length < good.size(); ++length) {
    check(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)),
          "cut to " + std::to_string(length));
  }
  int taken = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> flipped = good;
      flipped[at] = static_cast<uint8_t>(flipped[at] ^ (1u << bit));
      check(flipped, "bit " + std::to_string(bit) + " of byte " + std::to_string(at));
      taken += SaveGameLayout::Parse(flipped).has_value() ? 1 : 0;
    }
  }
  // Flips inside ranges (a node id to another room, the free fields) are taken.
  EXPECT_GT(taken, 0);
  for (size_t extra : {1u, 2u, 4096u}) {
    std::vector<uint8_t> longer = good;
    longer.resize(good.size() + extra, 0);
    check(longer, "longer by " + std::to_string(extra));
  }
}

}  // namespace
