// Zae's room (node 37): the pearl Tuli gives Zae shows on its shelf once her
// happy animation has passed frame 97, or at once when Space cuts the giving
// short; a scene whose animations end earlier leaves the shelf empty for the
// visit.

#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/NodeIds.h"
#include "game/rooms/RoomZae.h"
#include "game/rooms/RoomZaeData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

class RoomZaeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Start("test"));
    gRoomZaeData.Reset();
    gRoomZaeData.zaeMet = 1;
    GetInventory().AddItem(InventoryItem::kPearl);
    GetNodeManager().RequestNode(Node::kZae);
    ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kZae; }, 10));
    ASSERT_TRUE(game_.RunUntil([] { return Zae()->GetState() == RoomZae::kFree; }, 300));
    pearl_ = game_.FindObject("pearl");
    ASSERT_NE(pearl_, nullptr);
    ASSERT_FALSE(pearl_->IsShown());
    // The Pearl dropped on the sad Zae.
    ASSERT_TRUE(game_.ClickObject("invPearl"));
    ASSERT_TRUE(game_.ClickObject("zaesad"));
    ASSERT_TRUE(game_.RunUntil([] { return Zae()->GetState() == RoomZae::kPearlGiven; }, 60));
  }

  static RoomZae* Zae() { return dynamic_cast<RoomZae*>(GetNodeManager().GetNode()); }

  void SpecialEnded(const char* body) {
    GenericObject* object = game_.FindObject(body);
    ASSERT_NE(object, nullptr) << body;
    Zae()->OnCustomEvent(GameEvent::kSpecialSequenceEnded, Qel::ToEventData(object));
  }

  QelTest::GameDriver game_;
  GenericObject* pearl_ = nullptr;
};

TEST_F(RoomZaeTest, ThePearlShowsOnceTheHappyAnimationPassesFrame97) {
  EXPECT_FALSE(pearl_->IsShown());
  ASSERT_TRUE(game_.RunUntil([&] { return pearl_->IsShown(); }, 600));
  EXPECT_EQ(Zae()->GetState(), RoomZae::kPearlGiven);
  auto* happy = dynamic_cast<SpriteObject*>(game_.FindObject("zaehappy"));
  ASSERT_NE(happy, nullptr);
  EXPECT_GT(happy->GetCurrentFrame(), 97);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomZaeTest, SpaceWhileSheTakesThePearlPutsItUp) {
  ASSERT_TRUE(game_.PressKey("Space"));
  game_.RunFrames(1);
  EXPECT_EQ(Zae()->GetState(), RoomZae::kFree);
  EXPECT_TRUE(pearl_->IsShown());
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomZaeTest, AScenePastTheGivingLeavesTheShelfAsItIs) {
  // Both animations end before the happy one passes frame 97.
  SpecialEnded("tuli");
  SpecialEnded("zaehappy");
  EXPECT_EQ(Zae()->GetState(), RoomZae::kPearlTalk);
  EXPECT_FALSE(pearl_->IsShown());
  ASSERT_TRUE(game_.PressKey("Space"));
  game_.RunFrames(1);
  EXPECT_EQ(Zae()->GetState(), RoomZae::kFree);
  EXPECT_FALSE(pearl_->IsShown());
  game_.RunFrames(300);
  EXPECT_FALSE(pearl_->IsShown());
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

}  // namespace
