// The shark-chase rooms: in the torpedo room a sequence of Grint's that ends
// while the bash sounds stops the bash and nothing else, and the room leads
// on at once when his sprite has nothing more to play; Space during Grint's
// roar hands the mouse back and the attack still follows.

#include <gtest/gtest.h>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameSoundList.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/NodeIds.h"
#include "game/rooms/RoomSubChase.h"
#include "game/rooms/RoomSubChaseTorpedo.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// The generated Grint of the torpedo room: sequence 0 chains to sequence 1,
// which ends.
constexpr int kGrintFirst = 0;
constexpr int kGrintLast = 1;

class SubChaseRoomsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.Start("test")); }

  bool Show(int id) {
    GetNodeManager().RequestNode(id);
    return game_.RunUntil([id] { return GetNodeManager().GetCurrentId() == id; }, 10);
  }
  static RoomSubChase* Room() { return dynamic_cast<RoomSubChase*>(GetNodeManager().GetNode()); }
  static GameSound* Bash() { return GetNodeManager().GetNode()->GetSounds().FindByName("grint_bash"); }
  static SpriteObject* Grint() {
    RoomSubChase* room = Room();
    return room ? dynamic_cast<SpriteObject*>(room->GetGrint()) : nullptr;
  }

  QelTest::GameDriver game_;
};

TEST_F(SubChaseRoomsTest, TorpedoRoomStopsTheBashAtGrintsFirstEndAndLeadsOnAtTheLast) {
  ASSERT_TRUE(Show(Node::kSubChaseTorpedo));
  ASSERT_TRUE(game_.RunUntil([] { return Grint() != nullptr; }, 30));
  ASSERT_EQ(Grint()->GetSequence(), kGrintFirst);
  ASSERT_NE(Bash(), nullptr);
  EXPECT_TRUE(Bash()->IsPlaying());
  ASSERT_TRUE(game_.RunUntil([] { return Grint()->GetSequence() == kGrintLast; }, 100));
  game_.RunFrames(2);
  EXPECT_FALSE(Bash()->IsPlaying());
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kSubChaseTorpedo);
  EXPECT_NE(GetNodeManager().GetRequestedId(), Node::kAbyssPeek);
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kSubChaseTorpedo; }, 100));
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kAbyssPeek);
  EXPECT_FALSE(game_.Failed());
}

TEST_F(SubChaseRoomsTest, TorpedoRoomLeadsOnWhenGrintHasNothingMoreToPlayWhileTheBashSounds) {
  ASSERT_TRUE(Show(Node::kSubChaseTorpedo));
  ASSERT_TRUE(game_.RunUntil([] { return Grint() != nullptr; }, 30));
  // Grint plays his last sequence at once: it ends long before the bash.
  Grint()->PlaySequence(kGrintLast);
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kSubChaseTorpedo; }, 100));
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kAbyssPeek);
  EXPECT_FALSE(game_.Failed());
}

TEST_F(SubChaseRoomsTest, SpaceDuringTheRoarHandsTheMouseBackAndGrintStillComes) {
  ASSERT_TRUE(Show(Node::kSubChase2));
  ASSERT_TRUE(game_.RunUntil([] { return Room()->GetState() == RoomSubChase::kRoaring; }, 3000));
  EXPECT_FALSE(GetMouseCursor().IsInputEnabled());
  ASSERT_TRUE(game_.PressKey("Space"));
  game_.RunFrames(1);
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
  EXPECT_EQ(Room()->GetState(), RoomSubChase::kRoaring);
  ASSERT_TRUE(game_.RunUntil([] { return Room()->GetState() == RoomSubChase::kChasedOut; }, 300));
  EXPECT_NE(Room()->GetGrint(), nullptr);
  EXPECT_FALSE(game_.Failed());
}

}  // namespace
