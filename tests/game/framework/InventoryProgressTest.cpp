// The inventory's items and the story progress's new-game values.
#include <gtest/gtest.h>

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
  for (int item = InventoryItem::kPufkaCharm; item <= InventoryItem::kZaeCharm; ++item) inventory.AddItem(item);
  EXPECT_EQ(inventory.CountCharms(), 6);
  EXPECT_EQ(inventory.CountPebbles(), 0);
  inventory.AddItem(InventoryItem::kPebbleBag);
  inventory.AddItem(InventoryItem::kPebbleSquare);
  inventory.AddItem(InventoryItem::kPebbleDiamond);
  inventory.RemoveItem(InventoryItem::kGlorpoCharm);
  EXPECT_EQ(inventory.CountCharms(), 5);
  EXPECT_EQ(inventory.CountPebbles(), 2);
}

TEST(ProgressStateTest, ANewGameStartsEachThreadInItsFirstRoom) {
  ProgressState progress;
  progress.thread = ProgressState::kTankThread;
  progress.tankLastNode = 35;
  progress.filterJammed = 1;
  progress.chestKeyResult = 0;
  progress.jellyfishGameLevel = 5;
  EXPECT_TRUE(progress.IsTankThread());
  progress.Reset();
  EXPECT_EQ(progress.thread, ProgressState::kNoThread);
  EXPECT_FALSE(progress.IsOceanThread() || progress.IsTankThread() || progress.IsConvergedThread());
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

}  // namespace
