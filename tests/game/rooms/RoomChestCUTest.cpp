// The chest close-up's key hole: drawn when the record holds none (or a value
// no hole has), kept on re-entry, shown by the lock, and drawn again in a new
// game.

#include <gtest/gtest.h>

#include <set>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomChestCU.h"
#include "game/rooms/RoomChestCUData.h"
#include "tests/game/EnterNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(RoomChestCUTest, DrawsTheKeyHoleOnceAndKeepsIt) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  std::set<int> drawn;
  for (int held : {-1, 5, 99, -7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}) {
    gRoomChestCUData.keyHole = held;
    ASSERT_TRUE(QelTest::EnterNode(game, Node::kChestCU));
    const int hole = gRoomChestCUData.keyHole;
    ASSERT_GE(hole, 0) << held;
    ASSERT_LT(hole, RoomChestCU::kHoleCount) << held;
    drawn.insert(hole);
    auto* holes = dynamic_cast<SpriteObject*>(game.FindObject("holes"));
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(holes->GetSequence(), hole);
    EXPECT_EQ(GetProgressState().chestKeyResult, ProgressState::kNoKeyTried);
    // Coming back shows the same hole.
    ASSERT_TRUE(QelTest::EnterNode(game, Node::kTest));
    ASSERT_TRUE(QelTest::EnterNode(game, Node::kChestCU));
    EXPECT_EQ(gRoomChestCUData.keyHole, hole);
    ASSERT_TRUE(QelTest::EnterNode(game, Node::kTest));
  }
  // Every hole comes up.
  EXPECT_EQ(drawn.size(), static_cast<size_t>(RoomChestCU::kHoleCount));
  // A new game forgets the hole.
  gRoomChestCUData.Reset();
  EXPECT_EQ(gRoomChestCUData.keyHole, -1);
  EXPECT_FALSE(game.Failed());
}

}  // namespace
