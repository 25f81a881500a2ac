// A record's one field list serves saving, loading with range checks, the
// new-game reset and the driver's look-up of a field by its name.

#include <gtest/gtest.h>

#include "game/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/RecordField.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

namespace {

TEST(RecordFieldTest, FindsAFieldByItsNameAndReadsItsValue) {
  RoomMoonfishData record;
  record.stage = 2;
  RecordField field("stage");
  record.Sync(field);
  EXPECT_TRUE(field.Found());
  EXPECT_EQ(field.Value(), 2);
  RecordField missing("nowhere");
  record.Sync(missing);
  EXPECT_FALSE(missing.Found());
}

struct SetCase {
  const char* field;
  int value;
  bool taken;
};

class RecordFieldSetTest : public testing::TestWithParam<SetCase> {};

// What a save file could hold is taken; what loading refuses is refused and
// changes nothing.
TEST_P(RecordFieldSetTest, TakesOnlyWhatLoadingWouldTake) {
  const SetCase& set = GetParam();
  RoomMoonfishData record;
  const RoomMoonfishData before = record;
  EXPECT_EQ(RecordField::Set(record, set.field, set.value), set.taken);
  RecordField field(set.field);
  record.Sync(field);
  if (set.taken) {
    EXPECT_EQ(field.Value(), set.value);
  } else {
    EXPECT_EQ(record.stage, before.stage);
    EXPECT_EQ(record.introHeard, before.introHeard);
    EXPECT_EQ(record.exitScenePending, before.exitScenePending);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordFieldSetTest,
                         testing::Values(SetCase{"stage", 3, true}, SetCase{"stage", 4, false},
                                         SetCase{"stage", -1, false}, SetCase{"introHeard", 1, true},
                                         SetCase{"introHeard", 2, false}, SetCase{"nowhere", 0, false}));

TEST(RecordFieldTest, AnArrayFieldIsSetWholeOrNotAtAll) {
  RoomFilterData record;
  EXPECT_TRUE(RecordField::Set(record, "present", 0));
  for (int32_t pebble : record.present) EXPECT_EQ(pebble, 0);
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
  for (size_t i = 0; i < record.grid.size(); ++i) record.grid[i] = static_cast<int32_t>(i) - 1;
  SaveFileWriter writer;
  record.Save(writer);
  ASSERT_EQ(writer.GetBytes().size(), 4 * record.grid.size());
  RoomDiverCUData loaded;
  SaveFileReader reader(writer.GetBytes());
  loaded.Load(reader);
  ASSERT_TRUE(reader.Ok()) << reader.GetError();
  EXPECT_EQ(loaded.grid, record.grid);
  loaded.Reset();
  EXPECT_EQ(loaded.grid, RoomDiverCUData().grid);
  EXPECT_STREQ(loaded.GetName(), "RoomDiverCUData");
}

TEST(RecordFieldTest, AValueOutOfRangeFailsTheLoadNamingRecordAndField) {
  SaveFileWriter writer;
  writer.WriteByte(0, "introHeard");
  writer.WriteInt(7, "stage");
  writer.WriteByte(0, "exitScenePending");
  RoomMoonfishData record;
  SaveFileReader reader(writer.GetBytes());
  record.Load(reader);
  EXPECT_FALSE(reader.Ok());
  EXPECT_NE(reader.GetError().find("RoomMoonfishData"), std::string::npos) << reader.GetError();
  EXPECT_NE(reader.GetError().find("stage"), std::string::npos) << reader.GetError();
}

}  // namespace
