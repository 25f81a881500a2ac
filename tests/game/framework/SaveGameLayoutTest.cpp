// The save file's layout byte for byte, its reset values, and how the game
// loads a file it did not write: short, longer, with values it never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ByteWriter.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/minigames/angler/RoomAnglerData.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchData.h"
#include "game/minigames/crabgame/RoomCrabGameData.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/minigames/jellyfish/RoomJellyfishGameData.h"
#include "game/minigames/ridecurrent/RoomRideCurrentData.h"
#include "game/minigames/tiki/RoomTikiSequenceData.h"
#include "game/rooms/RoomAbyssData.h"
#include "game/rooms/RoomBubblesData.h"
#include "game/rooms/RoomChestCUData.h"
#include "game/rooms/RoomGlorpoData.h"
#include "game/rooms/RoomJellyfishData.h"
#include "game/rooms/RoomLusa1Data.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/rooms/RoomOstraData.h"
#include "game/rooms/RoomPreCrabsData.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/rooms/RoomScuvellData.h"
#include "game/rooms/RoomSubChaseData.h"
#include "game/rooms/RoomSubHall2Data.h"
#include "game/rooms/RoomToothclubData.h"
#include "game/rooms/RoomTurtlesData.h"
#include "game/rooms/RoomVolcanoData.h"
#include "game/rooms/RoomZaeData.h"
#include "game/saves/SaveGameLayout.h"
#include "game/saves/SaveGameManager.h"

namespace {

// The file of a new game saved in node 4, written field by field from the
// layout's table (not through the game's writers).
std::vector<uint8_t> NewGameImage() {
  // Builds the expected bytes by hand, so that a mistake in the game's writers cannot hide in the
  // expectation. The order of the calls is the layout: inserting or resizing one shifts everything
  // after it, and the sum must stay 303.
  Qel::ByteWriter w;
  w.U32(0xDB00000D);
  w.I32(4);
  // Seven ints from offset 8 to 35: the thread, then the six node fields with their new-game
  // rooms. The order is last tank, last ocean, tank came-from, ocean came-from, and then the
  // converged pair.
  for (int value : {0, 28, 4, 28, 4, 44, 44}) w.I32(value);
  w.Zeros(14);
  // The key result at offset 50 is 2 in a new game and not 0. The 14 zero bytes before it fill 36
  // to 49, and the 18 after it run to 71.
  w.I32(2);
  w.Zeros(18);
  w.I32(0);
  w.Zeros(22);
  // lastPicked at offset 98. The 22 owned flags take 76 to 97 and are numbered 0 to 21, so 23 lies
  // outside them and stands for no item.
  w.I32(23);
  w.U8(0);                                                                    // 102 Lusa1
  w.Zeros(3);                                                                 // 103 Toothclub
  w.U8(0);                                                                    // 106 Angler
  for (int value : {1, 1, 1, 1, 1, 1, 0}) w.U8(static_cast<uint8_t>(value));  // 107 SubChase
  w.U8(0);                                                                    // 114 SubHall2
  w.Zeros(2);                                                                 // 115 Abyss
  // The Moonfish record begins here at 117, although its note stands on its last line: one byte at
  // 117, the stage at 118 to 121 and a flag at 122 that starts as 1. Other records of several
  // lines are noted the same way.
  w.U8(0);
  w.I32(0);
  w.U8(1);  // 117 Moonfish
  w.I32(0);
  w.U8(0);
  w.U8(0);     // 123 Jellyfish
  w.U8(0);     // 129 JellyfishGame
  w.Zeros(2);  // 130 Turtles
  w.U8(0);     // 132 RideCurrent
  w.U8(0);     // 133 PreCrabs
  w.I32(0);
  w.I32(-1);  // 134 Pufka
  w.I32(-1);
  w.U8(0);
  w.U8(0);  // 142 Glorpo
  w.I32(-1);
  w.U8(0);
  w.U8(0);                                 // 148 Scuvell
  // The 25 ints take 100 bytes, from 154 to 253, and -1 is the new-game value of each.
  for (int i = 0; i < 25; ++i) w.I32(-1);  // 154 DiverCU
  w.I32(-1);
  w.U8(0);
  w.U8(0);    // 254 Bubbles
  w.I32(-1);  // 260 ChestCU
  w.U8(0);    // 264 BubbleCatch
  w.I32(-1);
  w.U8(0);
  w.U8(0);
  w.U8(0);     // 265 Zae
  w.Zeros(2);  // 272 Volcano
  w.Zeros(2);  // 274 Ostra
  w.U8(0);     // 276 Filter
  // Five ints of 1 from 277 to 296, one for each pebble present, then the number remaining, 5, at
  // 297. The two must agree in a new game.
  for (int value : {1, 1, 1, 1, 1, 5}) w.I32(value);
  w.U8(0);          // 301 TikiSequence
  w.U8(0);          // 302 CrabGame
  return w.Take();  // 303 Turnfish: nothing
}

// Writes the low byte first, the file's order: 21 becomes 0x15, 0, 0, 0. The cast to unsigned
// makes the shifts well defined for negative numbers, so -1 becomes four 0xFF bytes. It overwrites
// in place, and at() throws if the four bytes do not fit.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A value of its own in many fields of every part, so a field written at a
// wrong place shows; Patch puts the same values into a new-game image.
void FillDistinct() {
  // Starting from a reset gives the fields not named below their new-game values, which is what
  // Patch assumes of its image. A value changed here needs the same change in Patch, and the other
  // way round.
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
  // The pebble bag is added last, so lastPicked ends as 21 while both items count as owned.
  inventory.AddItem(InventoryItem::kPebbleBag);
  gRoomLusa1Data.introSeen = 1;
  gRoomToothclubData.sharkDistracted = 1;
  gRoomAnglerData.introHeard = 1;
  // A flag that starts as 1 is set to 0, since writing 1 again would not show whether the field
  // was saved. exitScenePending below is treated the same way.
  gRoomSubChaseData.chase1IntroPending = 0;
  gRoomSubChaseData.grintAttacked = 1;
  gRoomSubHall2Data.buddyBrought = 1;
  gRoomAbyssData.introHeard = 1;
  gRoomMoonfishData.stage = 3;
  gRoomMoonfishData.exitScenePending = 0;
  // Four different bytes, so a wrong byte order shows as well as a wrong place: the file must hold
  // 04 03 02 01 from offset 123.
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
  // The numbers run from -1 to 23, so two swapped tiles cannot go unnoticed.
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
  // The values in file order, which differs from the order of the assignments in FillDistinct only
  // in looks: thread, last tank, last ocean, tank came-from, ocean came-from, last converged,
  // converged came-from.
  const int32_t nodes[] = {2, 31, 23, 30, 5, 45, 43};
  for (size_t i = 0; i < 7; ++i) PutI32(b, 8 + 4 * i, nodes[i]);
  for (size_t at : {36, 38, 41, 43, 49, 55, 71}) b.at(at) = 1;
  PutI32(b, 50, 0);
  PutI32(b, 72, 7);
  // The owned flags start at 76 and are indexed by item: the mask is item 0 and the pebble bag
  // item 21, hence 76 and 97.
  b.at(76) = 1;
  b.at(97) = 1;
  PutI32(b, 98, 21);
  // One-byte flags that go from 0 to 1. The offsets are absolute: 271, for example, is the last
  // byte of the Zae record, which begins at 265.
  for (size_t at :
       {102, 105, 106, 113, 114, 116, 127, 129, 131, 132, 133, 147, 152, 259, 264, 271, 273, 274, 276, 301}) {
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

// Serialises the global game state as it stands at the call. The node is not part of that state;
// it goes into bytes 4 to 7 alone, so two images can be compared only if they were made with the
// same node.
std::vector<uint8_t> GameState(int32_t node = 4) { return SaveGameLayout::WriteGameState(node).GetBytes(); }

// The progress, inventory and room records are globals shared by the whole test program, so they
// are reset both before and after a test. Tests that run later, in other suites too, would
// otherwise begin with the distinct values.
class SaveGameLayoutTest : public testing::Test {
 protected:
  void SetUp() override { GetSaveGameManager().ResetGame(); }
  void TearDown() override { GetSaveGameManager().ResetGame(); }
};

TEST_F(SaveGameLayoutTest, ANewGameIsWrittenAsTheLayoutSays) {
  const std::vector<uint8_t> bytes = GameState();
  ASSERT_EQ(bytes.size(), 303u);
  // Checks the byte order on its own: 0xDB00000D is stored low byte first. The comparison with the
  // image could not show this if both writers had the order wrong.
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
  // Equal sizes are required first, because the loop indexes both vectors by the same offset.
  // Comparing byte by byte names the offset of each wrong field, which one comparison of the
  // vectors would not.
  ASSERT_EQ(bytes.size(), expected.size());
  for (size_t at = 0; at < bytes.size(); ++at) EXPECT_EQ(bytes[at], expected[at]) << "offset " << at;
}

TEST_F(SaveGameLayoutTest, TheProgressAndTheInventoryLieWhereTheLayoutPutsThem) {
  SaveFileWriter progress;
  GetProgressState().Save(progress);
  SaveFileWriter inventory;
  GetInventory().Save(inventory);
  EXPECT_EQ(SaveGameLayout::kProgressOffset, 8u);
  EXPECT_EQ(SaveGameLayout::kInventoryOffset, 76u);
  // The sections must join without a gap: 8 plus 68 bytes of progress gives 76, and 76 plus 26
  // bytes of inventory gives 102, where the room records start.
  EXPECT_EQ(SaveGameLayout::kProgressOffset + progress.GetBytes().size(), SaveGameLayout::kInventoryOffset);
  EXPECT_EQ(SaveGameLayout::kInventoryOffset + inventory.GetBytes().size(), SaveGameLayout::kRecordsOffset);
  // In a written file: the progress's last field ends where the first owned
  // flag begins, and lastPicked follows the 22 flags.
  GetProgressState().jellyfishGameLevel = 0x05000000;
  GetInventory().AddItem(InventoryItem::kPebbleBag);
  const std::vector<uint8_t> bytes = GameState();
  EXPECT_EQ(bytes[SaveGameLayout::kInventoryOffset - 1], 0x05);
  EXPECT_EQ(bytes[SaveGameLayout::kInventoryOffset + InventoryItem::kPebbleBag], 1);
  // lastPicked is an int, but 21 fits in its low byte, so comparing the one byte at 98 is enough.
  EXPECT_EQ(bytes[SaveGameLayout::kInventoryOffset + 22], InventoryItem::kPebbleBag);
}

TEST_F(SaveGameLayoutTest, RoomRecordsComeInTheirFixedOrder) {
  const struct {
    const char* name;
    size_t offset;
  } table[] = {
      {"RoomLusa1Data", 102},       {"RoomToothclubData", 103},   {"RoomAnglerData", 106},
      {"RoomSubChaseData", 107},    {"RoomSubHall2Data", 114},    {"RoomAbyssData", 115},
      {"RoomMoonfishData", 117},    {"RoomJellyfishData", 123},   {"RoomJellyfishGameData", 129},
      {"RoomTurtlesData", 130},     {"RoomRideCurrentData", 132}, {"RoomPreCrabsData", 133},
      {"RoomPufkaData", 134},       {"RoomGlorpoData", 142},      {"RoomScuvellData", 148},
      {"RoomDiverCUData", 154},     {"RoomBubblesData", 254},     {"RoomChestCUData", 260},
      {"RoomBubbleCatchData", 264}, {"RoomZaeData", 265},         {"RoomVolcanoData", 272},
      {"RoomOstraData", 274},       {"RoomFilterData", 276},      {"RoomTikiSequenceData", 301},
      {"RoomCrabGameData", 302},    {"RoomTurnfishData", 303},
  };
  const auto& records = SaveGameLayout::Records();
  // The records and the table are walked with one index, so their lengths must match before the
  // loop starts.
  ASSERT_EQ(records.size(), std::size(table));
  size_t offset = SaveGameLayout::kRecordsOffset;
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_STREQ(records[i]->GetName(), table[i].name);
    EXPECT_EQ(offset, table[i].offset) << table[i].name;
    SaveFileWriter writer;
    records[i]->Save(writer);
    // The offset grows by what each record really writes. Lusa1 at 102 writes one byte, which puts
    // Toothclub at 103. Turnfish writes nothing, so its offset, 303, is already the size of the
    // file.
    offset += writer.GetBytes().size();
  }
  EXPECT_EQ(offset, SaveGameLayout::kSize);
}

TEST_F(SaveGameLayoutTest, ResetGameGivesEveryRecordItsNewGameValue) {
  FillDistinct();
  // A value that neither the new game nor FillDistinct uses, so finding it after the reset proves
  // that the field was left alone.
  gRoomJellyfishData.reserved = 77;
  GetSaveGameManager().ResetGame();
  std::vector<uint8_t> expected = NewGameImage();
  // The jellyfish room's first int is the one value the reset leaves alone.
  PutI32(expected, 123, 77);
  EXPECT_EQ(GameState(), expected);
  EXPECT_EQ(gRoomRideCurrentData.introHeard, 0);
  EXPECT_EQ(GetInventory().lastPicked, InventoryItem::kNone);
  // Since the reset does not touch this field, the 77 would stay in the global for later tests
  // unless it is put back by hand.
  gRoomJellyfishData.reserved = 0;
}

TEST_F(SaveGameLayoutTest, AFileReadBackGivesTheSameState) {
  FillDistinct();
  const std::vector<uint8_t> saved = GameState(31);
  // The state is wiped between saving and loading; without this, Apply could do nothing and the
  // comparison would still hold.
  GetSaveGameManager().ResetGame();
  ASSERT_TRUE(SaveGameLayout::Apply(saved));
  EXPECT_EQ(GameState(31), saved);
  const auto contents = SaveGameLayout::Parse(saved);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->nodeId, 31);
  EXPECT_EQ(contents->progress.oceanLastNode, 23);
  EXPECT_TRUE(contents->inventory.Owns(InventoryItem::kPebbleBag));
}

// These bytes carry no rule, but they are part of the file, so loading must keep them and saving
// must write them back unchanged rather than tidy them to 0.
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

// The offsets of the six node fields of the progress and their new-game values.
constexpr struct {
  size_t offset;
  int32_t reset;
} kNodeFields[] = {{12, 28}, {16, 4}, {20, 28}, {24, 4}, {28, 44}, {32, 44}};

// The reverse of PutI32, used to read node fields out of raw bytes. The parts are joined as
// unsigned so that a set top bit does not overflow, and the cast at the end gives back negative
// numbers.
int32_t GetI32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
  return static_cast<int32_t>(value);
}

// What the game holds after loading `file` (a file with the magic), as it
// would save it again in node 4: the file's first 303 bytes, zeros where it
// is short, and the new-game value in each node field naming no room.
std::vector<uint8_t> LoadedImage(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> image(SaveGameLayout::kSize, 0);
  // Copies the smaller of the two sizes, so a short file leaves the zeros behind it and a long one
  // is cut off at 303.
  std::copy_n(file.begin(), std::min(file.size(), image.size()), image.begin());
  // The tests save again with GameState's default node, so the header node of the loaded file has
  // to be replaced by 4 before comparing.
  PutI32(image, 4, 4);
  for (const auto& field : kNodeFields) {
    if (!NodeIDToString(GetI32(image, field.offset))) PutI32(image, field.offset, field.reset);
  }
  return image;
}

// Looks for a part of the text, so a test can name the field and value without repeating the whole
// sentence of the note.
bool HasNote(const std::vector<std::string>& notes, const std::string& part) {
  for (const std::string& note : notes) {
    if (note.find(part) != std::string::npos) return true;
  }
  return false;
}

// Files cut as a crash or a full disk could leave them: every length that
// holds the magic loads, the present values as written (an int cut inside
// keeps its low bytes), the rest 0.
TEST_F(SaveGameLayoutTest, AShortFileLoadsWithZerosForWhatIsMissing) {
  FillDistinct();
  const std::vector<uint8_t> good = GameState(31);
  // Runs from the four bytes of the magic, the shortest file accepted, to 302, one byte short of a
  // full file.
  for (size_t length = SaveGameLayout::kMagicSize; length < good.size(); ++length) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    GetSaveGameManager().ResetGame();
    // The stage is 0 after a reset, so a loader that merely skipped missing fields would look
    // right. Starting from 2 shows that a missing stage is really written as 0.
    gRoomMoonfishData.stage = 2;
    std::vector<std::string> notes;
    ASSERT_TRUE(SaveGameLayout::Apply(cut, nullptr, &notes)) << length;
    ASSERT_EQ(GameState(), LoadedImage(cut)) << "cut to " << length;
    ASSERT_TRUE(HasNote(notes, "the file is short: " + std::to_string(length) + " of 303 bytes")) << length;
  }
}

TEST_F(SaveGameLayoutTest, TheCutsOfTheLayoutTableLoadAsTheyShould) {
  FillDistinct();
  const std::vector<uint8_t> good = GameState(31);
  const struct {
    size_t length;
    const char* endsIn;
  } cuts[] = {{8, "ProgressState.thread"}, {101, "Inventory.lastPicked"}, {302, "RoomCrabGameData.reserved"}};
  for (const auto& cut : cuts) {
    const std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut.length));
    const auto contents = SaveGameLayout::Parse(bytes);
    ASSERT_TRUE(contents) << cut.length;
    EXPECT_EQ(contents->nodeId, 31);
    EXPECT_TRUE(HasNote(contents->notes, std::string("ending in ") + cut.endsIn)) << contents->notes.front();
    ASSERT_TRUE(SaveGameLayout::Apply(bytes));
    const ProgressState& progress = GetProgressState();
    if (cut.length == 8) {
      // Nothing but the node: a new game's rooms in each thread, nothing else.
      EXPECT_EQ(progress.thread, 0);
      EXPECT_EQ(progress.tankLastNode, 28);
      // Zero here is not the new-game value, which is 2; the same goes for the chase flag below,
      // which starts as 1. Missing data becomes 0, and only node fields fall back to their
      // new-game room.
      EXPECT_EQ(progress.chestKeyResult, 0);
      EXPECT_EQ(GetInventory().lastPicked, 0);
      EXPECT_EQ(gRoomSubChaseData.chase1IntroPending, 0);
      EXPECT_TRUE(HasNote(contents->notes, "ProgressState.tankLastNode is 0, which names no room: it keeps 28"));
    } else {
      EXPECT_EQ(progress.tankLastNode, 31);
      EXPECT_EQ(progress.jellyfishGameLevel, 7);
      EXPECT_TRUE(GetInventory().Owns(InventoryItem::kPebbleBag));
    }
    // lastPicked (21) fits in the bytes present at 101.
    if (cut.length >= 101) {
      EXPECT_EQ(GetInventory().lastPicked, InventoryItem::kPebbleBag);
    }
    // The Pufka record begins at 134, the grid at 154 and the tiki flag at 301. A cut at 101 or
    // earlier loses all three, while a cut at 302 still holds them.
    EXPECT_EQ(gRoomPufkaData.talkStage, cut.length == 302 ? 2 : 0);
    EXPECT_EQ(gRoomDiverCUData.grid[0], cut.length == 302 ? -1 : 0);
    EXPECT_EQ(gRoomTikiSequenceData.introHeard, cut.length == 302 ? 1 : 0);
  }
}

// Values the game never writes: what a room can use as it is loads as
// written (the room's own rules take it from there), with a note naming it.
struct Odd {
  const char* what;
  size_t offset;
  int32_t value;
  int width;
  const char* field;
};

class SaveGameOddValueTest : public testing::TestWithParam<Odd> {
 protected:
  void TearDown() override { GetSaveGameManager().ResetGame(); }
};

TEST_P(SaveGameOddValueTest, TheFileLoadsAsWritten) {
  const Odd& odd = GetParam();
  std::vector<uint8_t> bytes = NewGameImage();
  if (odd.width == 4) {
    PutI32(bytes, odd.offset, odd.value);
  } else {
    bytes.at(odd.offset) = static_cast<uint8_t>(odd.value);
  }
  // Fills the game with other values before loading, so the equality below can hold only if Apply
  // wrote the fields from the file.
  FillDistinct();
  std::vector<std::string> notes;
  ASSERT_TRUE(SaveGameLayout::Apply(bytes, nullptr, &notes)) << odd.what;
  EXPECT_EQ(GameState(), bytes) << odd.what;
  // For the first case this looks for "ProgressState.thread is 4": the loader reports the number
  // but does not correct it.
  EXPECT_TRUE(HasNote(notes, std::string(odd.field) + " is " + std::to_string(odd.value))) << odd.what;
  // Saving writes what the game holds.
  const auto again = SaveGameLayout::Parse(GameState());
  ASSERT_TRUE(again);
  // Saving and parsing again must give the same notes, which shows that the odd value went through
  // the game unchanged and no new one was added on the way.
  EXPECT_EQ(again->notes, notes);
}

// Offset and width must match the layout. A flag given a width of 4 would also overwrite the three
// bytes after it and set off notes for other fields.
INSTANTIATE_TEST_SUITE_P(
    Fields, SaveGameOddValueTest,
    testing::Values(Odd{"thread 4", 8, 4, 4, "ProgressState.thread"}, Odd{"flag 2", 36, 2, 1, "metLusa"},
                    Odd{"key result 3", 50, 3, 4, "chestKeyResult"}, Odd{"last flag 2", 71, 2, 1, "sub1Visited"},
                    Odd{"jellyfish level 12", 72, 12, 4, "jellyfishGameLevel"},
                    Odd{"owned 2", 76, 2, 1, "Inventory.Mask"}, Odd{"picked item -1", 98, -1, 4, "lastPicked"},
                    Odd{"chase flag 5", 107, 5, 1, "RoomSubChaseData.chase1IntroPending"},
                    Odd{"moonfish stage 1234", 118, 1234, 4, "RoomMoonfishData.stage"},
                    Odd{"pufka stage -1", 134, -1, 4, "RoomPufkaData.talkStage"},
                    Odd{"pebble place 3", 138, 3, 4, "RoomPufkaData.pebblePlace"},
                    Odd{"tile 24", 154, 24, 4, "RoomDiverCUData.grid"},
                    Odd{"key hole 5", 260, 5, 4, "RoomChestCUData.keyHole"},
                    Odd{"pebble present 2", 277, 2, 4, "RoomFilterData.present"},
                    Odd{"pebbles remaining 6", 297, 6, 4, "RoomFilterData.remaining"},
                    Odd{"tiki flag 3", 301, 3, 1, "RoomTikiSequenceData.introHeard"}));

// A node the game cannot show (it would leave the player before an empty
// screen): the field keeps its new-game value, and the file still loads.
TEST_F(SaveGameLayoutTest, ANodeFieldNamingNoRoomKeepsItsNewGameValue) {
  std::vector<uint8_t> bytes = NewGameImage();
  PutI32(bytes, 8, ProgressState::kTankThread);
  PutI32(bytes, 12, 100);  // tankLastNode
  // A valid room among the bad ones: 23 must be kept, which shows that fields are judged one by
  // one and a bad neighbour does not reset them all.
  PutI32(bytes, 16, 23);   // oceanLastNode: a room
  PutI32(bytes, 32, -1);   // convergedCameFrom
  FillDistinct();
  std::vector<std::string> notes;
  ASSERT_TRUE(SaveGameLayout::Apply(bytes, nullptr, &notes));
  const ProgressState& progress = GetProgressState();
  EXPECT_EQ(progress.thread, ProgressState::kTankThread);
  EXPECT_EQ(progress.tankLastNode, 28);
  EXPECT_EQ(progress.oceanLastNode, 23);
  EXPECT_EQ(progress.convergedCameFrom, 44);
  EXPECT_TRUE(HasNote(notes, "ProgressState.tankLastNode is 100, which names no room: it keeps 28"));
  EXPECT_TRUE(HasNote(notes, "ProgressState.convergedCameFrom is -1, which names no room: it keeps 44"));
  // Exactly two notes, so neither the tank thread nor room 23 was reported as odd.
  EXPECT_EQ(notes.size(), 2u);

  // The node the slot shows is only a picture: kept as written, shown as none.
  PutI32(bytes, 4, 49);
  const auto contents = SaveGameLayout::Parse(bytes);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->nodeId, 49);
  EXPECT_EQ(SaveGameLayout::ShownNode(contents->nodeId), Node::kNone);
  EXPECT_EQ(SaveGameLayout::ShownNode(Node::kVolcano), Node::kVolcano);
  EXPECT_TRUE(HasNote(contents->notes, "header.node is 49, which names no room"));
}

TEST_F(SaveGameLayoutTest, AFileWithoutTheMagicIsRefusedAndNothingChanges) {
  FillDistinct();
  const std::vector<uint8_t> before = GameState();
  std::vector<uint8_t> other = NewGameImage();
  // One more than the real magic, so just the lowest bit pair differs. The cast is needed because
  // the number is too large for a signed int.
  PutI32(other, 0, static_cast<int32_t>(0xDB00000Eu));
  const struct {
    std::vector<uint8_t> bytes;
    const char* reason;
  } files[] = {{other, "the magic number is 0xDB00000E, not 0xDB00000D"},
               {{}, "0 bytes, too few to hold the magic number"},
               {{0x0D, 0x00, 0xDB}, "3 bytes, too few"}};
  for (const auto& file : files) {
    std::string why;
    EXPECT_FALSE(SaveGameLayout::HasMagic(file.bytes));
    EXPECT_FALSE(SaveGameLayout::Parse(file.bytes));
    EXPECT_FALSE(SaveGameLayout::Apply(file.bytes, &why));
    EXPECT_NE(why.find(file.reason), std::string::npos) << why;
    // Checked after each refusal, so a file that was rejected only after some fields had been
    // written would be caught.
    EXPECT_EQ(GameState(), before);
  }
}

TEST_F(SaveGameLayoutTest, ALongerFileLoadsItsFirst303Bytes) {
  std::vector<uint8_t> bytes = NewGameImage();
  bytes[117] = 1;  // the moonfish room's intro heard
  // Makes a file of 343 bytes. The filler is not 0, so reading past the end of the layout would
  // show in the last record, whose byte at 302 must still be 0.
  bytes.resize(bytes.size() + 40, 0xEE);
  std::vector<std::string> notes;
  ASSERT_TRUE(SaveGameLayout::Apply(bytes, nullptr, &notes));
  EXPECT_EQ(gRoomMoonfishData.introHeard, 1);
  EXPECT_EQ(gRoomCrabGameData.reserved, 0);
  EXPECT_EQ(notes, std::vector<std::string>{"the file is longer than 303 bytes: the rest is ignored"});
}

// Every single flipped bit: one in the magic refuses the file and changes
// nothing; any other loads, as the file says but for node fields naming no room.
TEST_F(SaveGameLayoutTest, EveryFlippedBitLoadsOrIsRefusedWhole) {
  FillDistinct();
  const std::vector<uint8_t> good = GameState(31);
  GetSaveGameManager().ResetGame();
  // Makes the starting state differ from both a plain new game and the saved file, so that a
  // refused load which still changed something cannot pass unnoticed.
  gRoomMoonfishData.stage = 1;
  const std::vector<uint8_t> before = GameState();
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> flipped = good;
      flipped[at] = static_cast<uint8_t>(flipped[at] ^ (1u << bit));
      const bool taken = SaveGameLayout::Apply(flipped);
      // There are 303 times 8, or 2424, flips. The 32 in the first four bytes must be refused and
      // the other 2392 accepted, because the format has no checksum that would notice them.
      ASSERT_EQ(taken, at >= SaveGameLayout::kMagicSize) << "bit " << bit << " of byte " << at;
      ASSERT_EQ(GameState(), taken ? LoadedImage(flipped) : before) << "bit " << bit << " of byte " << at;
      if (taken) {
        // Puts the starting state back after a load that was taken, so that each flip is judged
        // from the same state. A refused file changed nothing, so there is nothing to restore.
        ASSERT_TRUE(SaveGameLayout::Apply(before));
      }
    }
  }
}

}  // namespace
