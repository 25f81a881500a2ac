// The node table is the one list of the game's nodes: every room the factory
// builds belongs to the story thread its row names, the rooms that are only
// data are built from their rows, and the save file's records come from the
// table's record column.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/app/NodeFactory.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/ProgressState.h"
#include "game/nodetable/NodeTable.h"
#include "game/rooms/SubRoom.h"
#include "game/saves/SaveGameLayout.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Checks the node table from both ends: against a hand-written list of rooms and threads, and
// against the objects and records that a running game produces. The tests that visit rooms each
// start their own GameDriver, ask the node manager for a node and run the game until that node is
// current, because a request only marks a switch as pending. After that they inspect the live
// node. The other two tests read the table without a game, one for ids outside every thread and
// one for the records of the save layout.
struct RoomThread {
  int node;
  int thread;
};

// The threads as the story tells them, written out apart from the table.
constexpr RoomThread kRoomThreads[] = {
    {Node::kLusa1, Thread::kOcean},
    {Node::kLusa2, Thread::kOcean},
    {Node::kToothclub, Thread::kOcean},
    {Node::kBuddy, Thread::kOcean},
    {Node::kSubChase1, Thread::kOcean},
    {Node::kSubChaseHall, Thread::kOcean},
    {Node::kSubChaseTorpedo, Thread::kOcean},
    {Node::kSub1, Thread::kOcean},
    {Node::kSub2, Thread::kOcean},
    {Node::kSubHall3, Thread::kOcean},
    {Node::kSubTorpedo, Thread::kOcean},
    {Node::kAbyssPeek, Thread::kOcean},
    {Node::kAbyss, Thread::kOcean},
    {Node::kMoonfish, Thread::kOcean},
    {Node::kJellyfish, Thread::kOcean},
    {Node::kTurtles, Thread::kOcean},
    {Node::kPreCrabs, Thread::kOcean},
    {Node::kTutorial, Thread::kTank},
    {Node::kObjectives, Thread::kTank},
    {Node::kPufka, Thread::kTank},
    {Node::kGlorpo, Thread::kTank},
    {Node::kBubbles, Thread::kTank},
    {Node::kChestCU, Thread::kTank},
    {Node::kScuvell, Thread::kTank},
    {Node::kZae, Thread::kTank},
    {Node::kVolcano, Thread::kTank},
    {Node::kOstra, Thread::kTank},
    {Node::kEnterFilter, Thread::kTank},
    {Node::kScoop, Thread::kConverged},
    {Node::kFinale1, Thread::kConverged},
    {Node::kCredits, Thread::kConverged},
};

TEST(NodeTableTest, EveryStoryRoomEntersItsOwnThread) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  for (const RoomThread& room : kRoomThreads) {
    GetNodeManager().RequestNode(room.node);
    // A room that is never reached ends the whole test, since the checks below would otherwise
    // inspect the room before it. The later EXPECT lines let the loop go on to the next room.
    ASSERT_TRUE(game.RunUntil([&room] { return GetNodeManager().GetCurrentId() == room.node; }, 10))
        << NodeIDToString(room.node);
    auto* node = dynamic_cast<RoomNode*>(GetNodeManager().GetNode());
    ASSERT_NE(node, nullptr) << NodeIDToString(room.node);
    EXPECT_EQ(node->GetStoryThread(), room.thread) << NodeIDToString(room.node);
    // The same game runs through the whole list, so this value has to follow each change of group:
    // after kPreCrabs it is kOcean, and entering kTutorial must turn it to kTank.
    EXPECT_EQ(GetProgressState().thread, room.thread) << NodeIDToString(room.node);
    EXPECT_EQ(NodeThread(room.node), room.thread) << NodeIDToString(room.node);
  }
}

TEST(NodeTableTest, ScreensBelongToNoThread) {
  for (int id : {Node::kTest, Node::kTitleScreen, Node::kSignIn, Node::kReplay, Node::kNone, 49}) {
    EXPECT_EQ(NodeThread(id), Thread::kNone) << id;
  }
}

TEST(NodeTableTest, CorridorRowsAreSubmarineRoomsOfTheirOwnFiles) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  // Only the first element spells out std::pair: it fixes the type of the list, and the bare
  // braces after it convert to the same pair.
  for (auto [node, name] : {std::pair{Node::kSub2, "Sub2"}, {Node::kSub3, "Sub3"}, {Node::kSubHall3, "SubHall3"}}) {
    GetNodeManager().RequestNode(node);
    ASSERT_TRUE(game.RunUntil([node] { return GetNodeManager().GetCurrentId() == node; }, 10)) << name;
    auto* room = dynamic_cast<SubRoom*>(GetNodeManager().GetNode());
    ASSERT_NE(room, nullptr) << name;
    EXPECT_EQ(std::string(room->GetName()), name);
  }
}

TEST(NodeTableTest, EverySaveRecordIsARoomRecordOfTheTable) {
  std::set<const RoomData*> fromTable;
  for (const NodeRow& row : kNodeRows) {
    // Rows without a record are skipped, and the set counts a record once even if several rows
    // share it.
    if (row.record) fromTable.insert(row.record);
  }
  const auto& records = SaveGameLayout::Records();
  // The equal counts catch a table record that the save layout leaves out; the loop below catches
  // a saved record that the table does not know.
  EXPECT_EQ(fromTable.size(), records.size());
  for (const RoomData* record : records) EXPECT_EQ(fromTable.count(record), 1u) << record->GetName();
}

}  // namespace
