// The inventory's items, the story progress's new-game values and the rules by which
// leaving a room sets a thread's came-from node.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

namespace {

TEST(InventoryTest, AddingSetsTheLastPickedOnceAndRemovingKeepsIt) {
  Inventory inventory;
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kNone);
  inventory.AddItem(InventoryItem::kPearl);
  EXPECT_TRUE(inventory.Owns(InventoryItem::kPearl));
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kPearl);

  // An item already owned changes neither the flags nor lastPicked.
  inventory.lastPicked = InventoryItem::kNone;
  inventory.AddItem(InventoryItem::kPearl);
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kNone);

  inventory.AddItem(InventoryItem::kKeys);
  // Removing an item leaves lastPicked alone, so the field can name an item that is no longer
  // owned. Code that reads it must not take it as proof of ownership.
  inventory.RemoveItem(InventoryItem::kKeys);
  EXPECT_FALSE(inventory.Owns(InventoryItem::kKeys));
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kKeys);

  // Numbers outside the items are no items.
  for (int item : {-1, 22, 23, 1000}) {
    inventory.AddItem(item);
    inventory.RemoveItem(item);
    EXPECT_FALSE(inventory.Owns(item));
  }
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kKeys);
  inventory.Reset();
  EXPECT_FALSE(inventory.Owns(InventoryItem::kPearl));
  EXPECT_EQ(inventory.lastPicked, InventoryItem::kNone);
}

TEST(InventoryTest, CharmsAndPebblesAreCountedWhateverElseIsOwned) {
  Inventory inventory;
  // The loop relies on the charms having consecutive numbers from kPufkaCharm to kZaeCharm, six in
  // all. An item numbered between them would break both this loop and the count.
  for (int item = InventoryItem::kPufkaCharm; item <= InventoryItem::kZaeCharm; ++item) inventory.AddItem(item);
  EXPECT_EQ(inventory.CountCharms(), 6);
  EXPECT_EQ(inventory.CountPebbles(), 0);
  inventory.AddItem(InventoryItem::kPebbleBag);
  inventory.AddItem(InventoryItem::kPebbleSquare);
  inventory.AddItem(InventoryItem::kPebbleDiamond);
  inventory.RemoveItem(InventoryItem::kGlorpoCharm);
  EXPECT_EQ(inventory.CountCharms(), 5);
  // Three pebble items were added but two are counted, because the bag is not itself a pebble.
  // Losing the Glorpo charm takes the other count from 6 to 5 and leaves this one alone.
  EXPECT_EQ(inventory.CountPebbles(), 2);
}

TEST(ProgressStateTest, ANewGameStartsEachThreadInItsFirstRoom) {
  ProgressState progress;
  // The fields are first moved away from their new-game values, so the checks below depend on
  // Reset writing them and not on the constructor.
  progress.thread = ProgressState::kTankThread;
  progress.tankLastNode = 35;
  progress.filterJammed = 1;
  progress.chestKeyResult = 0;
  progress.jellyfishGameLevel = 5;
  EXPECT_TRUE(progress.IsTankThread());
  progress.Reset();
  EXPECT_EQ(progress.thread, ProgressState::kNoThread);
  // kNoThread makes all three questions false, so code that asks for one thread can't take a false
  // answer to mean another particular thread.
  EXPECT_FALSE(progress.IsOceanThread() || progress.IsTankThread() || progress.IsConvergedThread());
  // In a new game a thread's last node and came-from node are the same room: 28 for the tank, 4
  // for the ocean and 44 for the converged thread.
  EXPECT_EQ(progress.tankLastNode, 28);
  EXPECT_EQ(progress.tankCameFrom, 28);
  EXPECT_EQ(progress.oceanLastNode, 4);
  EXPECT_EQ(progress.oceanCameFrom, 4);
  EXPECT_EQ(progress.convergedLastNode, 44);
  EXPECT_EQ(progress.convergedCameFrom, 44);
  EXPECT_EQ(progress.filterJammed, 0);
  EXPECT_EQ(progress.chestKeyResult, ProgressState::kNoKeyTried);
  EXPECT_EQ(progress.jellyfishGameLevel, 0);
}

// Each way of leaving a room records it for the threads its rule names, and
// leaves the other threads' came-from nodes alone.
struct CameFromCase {
  // Also becomes the end of the test's name, so it must be unique in the table and contain only
  // letters, digits and underscores.
  const char* name;
  CameFrom rule;
  int thread;      // the current thread
  int roomThread;  // the leaving room's thread
  int ocean;       // the came-from nodes afterwards
  int tank;
  int converged;
};
// Put into the three came-from nodes before the call and used as the expected value where a rule
// must not write. It has to differ from kLeftRoom, or a wrong write would go unnoticed.
constexpr int kUnchanged = -1;
constexpr int kLeftRoom = 33;

class CameFromTest : public testing::TestWithParam<CameFromCase> {};

TEST_P(CameFromTest, OnlyTheRulesThreadRemembersTheRoom) {
  const CameFromCase& c = GetParam();
  ProgressState progress;
  progress.oceanCameFrom = progress.tankCameFrom = progress.convergedCameFrom = kUnchanged;
  progress.thread = c.thread;
  // Both threads are passed on, the current one in the object and the room's as an argument; the
  // rule decides which of them is looked at.
  progress.RecordCameFrom(c.rule, kLeftRoom, c.roomThread);
  EXPECT_EQ(progress.oceanCameFrom, c.ocean);
  EXPECT_EQ(progress.tankCameFrom, c.tank);
  EXPECT_EQ(progress.convergedCameFrom, c.converged);
  // Recording changes came-from nodes only. The switch to another thread is a separate matter, so
  // the current thread must survive the call.
  EXPECT_EQ(progress.thread, c.thread);
}

// In the escape rows the two threads differ so that the result shows which was used.
// EscapeOceanRoom has tank as the current thread and ocean as the room's, and expects 33, -1, -1.
// EscapeRoomWithoutThread has no room thread and falls to the converged node, giving -1, -1, 33,
// whereas a mini-game without a current thread writes nothing.
INSTANTIATE_TEST_SUITE_P(Rules, CameFromTest,
                         testing::Values(
                             // A mini-game handing back: the current thread's, none without one.
                             CameFromCase{"GameInOcean", CameFrom::kCurrentThread, Thread::kOcean, Thread::kNone,
                                          kLeftRoom, kUnchanged, kUnchanged},
                             CameFromCase{"GameInTank", CameFrom::kCurrentThread, Thread::kTank, Thread::kNone,
                                          kUnchanged, kLeftRoom, kUnchanged},
                             CameFromCase{"GameConverged", CameFrom::kCurrentThread, Thread::kConverged, Thread::kNone,
                                          kUnchanged, kUnchanged, kLeftRoom},
                             CameFromCase{"GameNoThread", CameFrom::kCurrentThread, Thread::kNone, Thread::kNone,
                                          kUnchanged, kUnchanged, kUnchanged},
                             // A swim-out: ocean and tank only.
                             CameFromCase{"SwimOutOcean", CameFrom::kOceanOrTankThread, Thread::kOcean, Thread::kNone,
                                          kLeftRoom, kUnchanged, kUnchanged},
                             CameFromCase{"SwimOutTank", CameFrom::kOceanOrTankThread, Thread::kTank, Thread::kNone,
                                          kUnchanged, kLeftRoom, kUnchanged},
                             CameFromCase{"SwimOutConverged", CameFrom::kOceanOrTankThread, Thread::kConverged,
                                          Thread::kNone, kUnchanged, kUnchanged, kUnchanged},
                             CameFromCase{"SwimOutNoThread", CameFrom::kOceanOrTankThread, Thread::kNone, Thread::kNone,
                                          kUnchanged, kUnchanged, kUnchanged},
                             // The jellyfish game: the ocean thread's while it is current.
                             CameFromCase{"JellyfishOcean", CameFrom::kOceanThreadOnly, Thread::kOcean, Thread::kNone,
                                          kLeftRoom, kUnchanged, kUnchanged},
                             CameFromCase{"JellyfishTank", CameFrom::kOceanThreadOnly, Thread::kTank, Thread::kNone,
                                          kUnchanged, kUnchanged, kUnchanged},
                             CameFromCase{"JellyfishConverged", CameFrom::kOceanThreadOnly, Thread::kConverged,
                                          Thread::kNone, kUnchanged, kUnchanged, kUnchanged},
                             // Escape: the room's thread, not the current one; converged for any other.
                             CameFromCase{"EscapeOceanRoom", CameFrom::kRoomThread, Thread::kTank, Thread::kOcean,
                                          kLeftRoom, kUnchanged, kUnchanged},
                             CameFromCase{"EscapeTankRoom", CameFrom::kRoomThread, Thread::kOcean, Thread::kTank,
                                          kUnchanged, kLeftRoom, kUnchanged},
                             CameFromCase{"EscapeConvergedRoom", CameFrom::kRoomThread, Thread::kOcean,
                                          Thread::kConverged, kUnchanged, kUnchanged, kLeftRoom},
                             CameFromCase{"EscapeRoomWithoutThread", CameFrom::kRoomThread, Thread::kTank,
                                          Thread::kNone, kUnchanged, kUnchanged, kLeftRoom}),
                         [](const testing::TestParamInfo<CameFromCase>& param) {
                           // Names the tests after their rows, so a failure reads as
                           // EscapeTankRoom instead of a bare index.
                           return std::string(param.param.name);
                         });

}  // namespace
