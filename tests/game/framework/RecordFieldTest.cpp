// A record's one field list serves saving, loading, the new-game reset and the
// driver's look-up of a field by its name.

#include <gtest/gtest.h>

#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/RecordField.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/rooms/RoomMoonfishData.h"

namespace {

// Runs records through their Sync field list with different visitors and checks that each one sees
// the same fields. RecordField looks for one field by name, to read it or to set it within its
// limits, while SaveFileWriter and SaveFileReader carry the values to bytes and back. Setting and
// loading differ on a bad value: Set refuses it and leaves the record alone, whereas a load keeps
// an out-of-range number and adds a note. Only node ids that name no room are replaced on loading,
// by the value the caller passes in.
TEST(RecordFieldTest, FindsAFieldByItsNameAndReadsItsValue) {
  RoomMoonfishData record;
  record.stage = 2;
  RecordField field("stage");
  // Found and Value mean something only after Sync has walked the record's fields past this
  // visitor.
  record.Sync(field);
  EXPECT_TRUE(field.Found());
  EXPECT_EQ(field.Value(), 2);
  RecordField missing("nowhere");
  record.Sync(missing);
  EXPECT_FALSE(missing.Found());
}

// One attempt to set a field of RoomMoonfishData, where taken says whether Set has to accept the
// value.
struct SetCase {
  const char* field;
  int value;
  bool taken;
};

class RecordFieldSetTest : public testing::TestWithParam<SetCase> {};

// What the game itself could write is taken; anything else is refused and
// changes nothing.
TEST_P(RecordFieldSetTest, TakesOnlyWhatTheGameWrites) {
  const SetCase& set = GetParam();
  RoomMoonfishData record;
  const RoomMoonfishData before = record;
  EXPECT_EQ(RecordField::Set(record, set.field, set.value), set.taken);
  RecordField field(set.field);
  // Reads the field back through a second walk, independent of what Set returned. For an unknown
  // name this finds nothing, which is why the refused branch compares the record's members
  // instead.
  record.Sync(field);
  if (set.taken) {
    EXPECT_EQ(field.Value(), set.value);
  } else {
    EXPECT_EQ(record.stage, before.stage);
    EXPECT_EQ(record.introHeard, before.introHeard);
    EXPECT_EQ(record.exitScenePending, before.exitScenePending);
  }
}

// The values sit on the edges of the ranges: stage runs from 0 to 3, so 3 is taken while 4 and -1
// are refused, and a flag takes 1 but not 2. An unknown field is refused whatever the value.
INSTANTIATE_TEST_SUITE_P(Fields, RecordFieldSetTest,
                         testing::Values(SetCase{"stage", 3, true}, SetCase{"stage", 4, false},
                                         SetCase{"stage", -1, false}, SetCase{"introHeard", 1, true},
                                         SetCase{"introHeard", 2, false}, SetCase{"nowhere", 0, false}));

TEST(RecordFieldTest, AnArrayFieldIsSetWholeOrNotAtAll) {
  RoomFilterData record;
  EXPECT_TRUE(RecordField::Set(record, "present", 0));
  for (int32_t pebble : record.present) EXPECT_EQ(pebble, 0);
  // The array holds zeros from the step before, so a refusal that came after some elements were
  // written would leave a 2 behind.
  EXPECT_FALSE(RecordField::Set(record, "present", 2));
  for (int32_t pebble : record.present) EXPECT_EQ(pebble, 0);
}

TEST(RecordFieldTest, ProgressNodeFieldsTakeOnlyNodesOfTheTable) {
  ProgressState progress;
  EXPECT_TRUE(RecordField::Set(progress, "tankLastNode", Node::kZae));
  EXPECT_EQ(progress.tankLastNode, Node::kZae);
  EXPECT_FALSE(RecordField::Set(progress, "tankLastNode", 49));
  EXPECT_EQ(progress.tankLastNode, Node::kZae);
}

TEST(RecordFieldTest, SaveLoadAndResetWalkTheSameList) {
  RoomDiverCUData record;
  // Cell 0 holds -1, cell 1 holds 0, cell 2 holds 1 and so on. As no two cells are alike, a lost
  // or swapped cell shows up in the comparison.
  for (size_t i = 0; i < record.grid.size(); ++i) record.grid[i] = static_cast<int32_t>(i) - 1;
  SaveFileWriter writer;
  record.Save(writer);
  // Four bytes for each cell and nothing more: neither names nor a header go into the bytes, so
  // loading depends on the order of the fields alone.
  ASSERT_EQ(writer.GetBytes().size(), 4 * record.grid.size());
  RoomDiverCUData loaded;
  SaveFileReader reader(writer.GetBytes());
  loaded.Load(reader);
  EXPECT_TRUE(reader.GetNotes().empty());
  EXPECT_FALSE(reader.IsShort());
  EXPECT_EQ(loaded.grid, record.grid);
  loaded.Reset();
  EXPECT_EQ(loaded.grid, RoomDiverCUData().grid);
  EXPECT_STREQ(loaded.GetName(), "RoomDiverCUData");
}

TEST(RecordFieldTest, AValueOutOfRangeLoadsAsWrittenWithANoteNamingRecordAndField) {
  SaveFileWriter writer;
  // Written by hand in the order and widths of the record's own field list, a byte, an int and a
  // byte. Another order would give the values to the wrong fields.
  writer.WriteByte(2, "introHeard");
  writer.WriteInt(7, "stage");
  writer.WriteByte(0, "exitScenePending");
  RoomMoonfishData record;
  SaveFileReader reader(writer.GetBytes());
  record.Load(reader);
  EXPECT_EQ(record.introHeard, 2);
  EXPECT_EQ(record.stage, 7);
  ASSERT_EQ(reader.GetNotes().size(), 2u);
  EXPECT_EQ(reader.GetNotes()[0], "RoomMoonfishData.introHeard is 2, not 0 or 1: loaded as written");
  EXPECT_EQ(reader.GetNotes()[1], "RoomMoonfishData.stage is 7, outside 0..3: loaded as written");
}

// A node field that names no room keeps the value it holds.
TEST(RecordFieldTest, ANodeIdNamingNoRoomKeepsTheFieldsValue) {
  SaveFileWriter writer;
  writer.WriteInt(Node::kZae);
  writer.WriteInt(49);
  SaveFileReader reader(writer.GetBytes());
  // The second argument is the value the field holds already, returned when the id read names no
  // room.
  EXPECT_EQ(reader.ReadNodeId("a", Node::kTutorial), Node::kZae);
  EXPECT_EQ(reader.ReadNodeId("b", Node::kTutorial), Node::kTutorial);
  // Past the end: 0, which names no room either.
  EXPECT_EQ(reader.ReadNodeId("c", Node::kLusa1), Node::kLusa1);
  EXPECT_TRUE(reader.IsShort());
  EXPECT_EQ(reader.GetFirstMissing(), "c");
  // One note for b and one for c; the valid id read for a adds none. The 28 in the text below is
  // kTutorial, the value passed in for b.
  ASSERT_EQ(reader.GetNotes().size(), 2u);
  EXPECT_EQ(reader.GetNotes()[0], "b is 49, which names no room: it keeps 28");
}

}  // namespace
