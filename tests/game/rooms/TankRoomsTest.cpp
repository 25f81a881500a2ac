// What the tank characters' rooms share: every character's arrival frees the
// room, also one that comes while Tuli swims out of it; Space during a charm
// handover that brought Tuli in front of the giver puts him back at his own
// depth; the unlocked chest's burst yells once, not at every game frame of
// its yell frame.

#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/foundation/EventData.h"
#include "audio/engine/Sound.h"
#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameSoundList.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomBubbles.h"
#include "game/rooms/RoomBubblesData.h"
#include "game/rooms/RoomGlorpo.h"
#include "game/rooms/RoomGlorpoData.h"
#include "game/rooms/RoomOstra.h"
#include "game/rooms/RoomPufka.h"
#include "game/rooms/RoomScuvell.h"
#include "game/rooms/RoomVolcano.h"
#include "game/rooms/RoomZae.h"
#include "game/rooms/RoomZaeData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct TankRoomCase {
  const char* name;
  int node;
  int free;
  int leaving;
};

class TankRoomsTest : public testing::TestWithParam<TankRoomCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.Start("test")); }

  static StoryRoom* Room() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }

  // Clicks the room's first open exit area.
  bool ClickAnExit() {
    RoomNode* room = Room();
    if (!room) return false;
    for (size_t i = 0; i < room->GetExits().GetCount(); ++i) {
      const Clickable* hotspot = room->GetExits().GetAt(i)->hotspot;
      if (!hotspot->IsEnabled()) continue;
      const Qel::Box3 bounds = hotspot->GetBounds();
      game_.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
      return true;
    }
    return false;
  }

  QelTest::GameDriver game_;
};

TEST_P(TankRoomsTest, AnArrivalOnTheWayOutFreesTheRoom) {
  const TankRoomCase& room = GetParam();
  const int node = room.node;
  GetNodeManager().RequestNode(node);
  ASSERT_TRUE(game_.RunUntil([node] { return GetNodeManager().GetCurrentId() == node; }, 10));
  ASSERT_TRUE(game_.RunUntil([&] { return Room()->GetState() == room.free; }, 300));
  ASSERT_TRUE(ClickAnExit());
  game_.RunFrames(1);
  ASSERT_EQ(Room()->GetState(), room.leaving);
  GenericObject* tuli = game_.FindObject("tuli");
  ASSERT_NE(tuli, nullptr);
  Room()->OnCustomEvent(GameEvent::kCharacterArrived, Qel::ToEventData(tuli));
  EXPECT_EQ(Room()->GetState(), room.free);
  EXPECT_FALSE(game_.Failed());
}

// The room, its giver, the item that starts the charm scene and the state in
// which Tuli stands at the giver's depth + 1.
struct HandoverCase {
  const char* name;
  int node;
  const char* giver;
  int item;
  const char* icon;
  int handover;
  int free;
};

class TankHandoverTest : public testing::TestWithParam<HandoverCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.Start("test")); }
  static StoryRoom* Room() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }
  QelTest::GameDriver game_;
};

TEST_P(TankHandoverTest, SpaceDuringTheHandoverPutsTuliBackAtHisDepth) {
  const HandoverCase& room = GetParam();
  gRoomGlorpoData.messageGiven = 1;
  gRoomZaeData.zaeMet = 1;
  GetInventory().AddItem(room.item);
  const int node = room.node;
  GetNodeManager().RequestNode(node);
  ASSERT_TRUE(game_.RunUntil([node] { return GetNodeManager().GetCurrentId() == node; }, 10));
  ASSERT_TRUE(game_.RunUntil([&] { return Room()->GetState() == room.free; }, 300));
  GenericObject* tuli = game_.FindObject("tuli");
  ASSERT_NE(tuli, nullptr);
  const int depth = tuli->GetZ();
  ASSERT_TRUE(game_.ClickObject(room.icon));
  ASSERT_TRUE(game_.ClickObject(room.giver));
  ASSERT_TRUE(game_.RunUntil([&] { return Room()->GetState() == room.handover; }, 1200));
  game_.RunFrames(1);
  ASSERT_NE(tuli->GetZ(), depth);
  ASSERT_TRUE(game_.PressKey("Space"));
  game_.RunFrames(1);
  EXPECT_EQ(Room()->GetState(), room.free);
  EXPECT_EQ(tuli->GetZ(), depth);
  EXPECT_FALSE(game_.Failed());
}

INSTANTIATE_TEST_SUITE_P(Rooms, TankHandoverTest,
                         testing::Values(HandoverCase{"Glorpo", Node::kGlorpo, "glorpohappy", InventoryItem::kCalendar,
                                                      "invCalendar", RoomGlorpo::kCharmHandover, RoomGlorpo::kFree},
                                         HandoverCase{"Zae", Node::kZae, "zaesad", InventoryItem::kPearl, "invPearl",
                                                      RoomZae::kCharmHandover, RoomZae::kFree}),
                         [](const testing::TestParamInfo<HandoverCase>& param) {
                           return std::string(param.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(
    Rooms, TankRoomsTest,
    testing::Values(TankRoomCase{"Pufka", Node::kPufka, RoomPufka::kFree, RoomPufka::kLeaving},
                    TankRoomCase{"Glorpo", Node::kGlorpo, RoomGlorpo::kFree, RoomGlorpo::kLeaving},
                    TankRoomCase{"Bubbles", Node::kBubbles, RoomBubbles::kFree, RoomBubbles::kLeaving},
                    TankRoomCase{"Scuvell", Node::kScuvell, RoomScuvell::kFree, RoomScuvell::kLeaving},
                    TankRoomCase{"Zae", Node::kZae, RoomZae::kFree, RoomZae::kLeaving},
                    TankRoomCase{"Volcano", Node::kVolcano, RoomVolcano::kFree, RoomVolcano::kLeaving},
                    TankRoomCase{"Ostra", Node::kOstra, RoomOstra::kFree, RoomOstra::kLeaving}),
    [](const testing::TestParamInfo<TankRoomCase>& param) { return std::string(param.param.name); });

// The unlocked chest's burst: Bubbles yells once as his burst reaches its yell
// frame; the yell runs on while that frame still shows.
TEST(TankBubblesTest, TheBurstsYellStartsOnceAndRunsOn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetProgressState().chestUnlocked = 1;
  GetNodeManager().RequestNode(Node::kBubbles);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kBubbles; }, 10));
  auto* room = dynamic_cast<RoomBubbles*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == RoomBubbles::kChestBurst; }, 6000));
  auto* bubbles = dynamic_cast<SpriteObject*>(game.FindObject("bubbles"));
  ASSERT_NE(bubbles, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return bubbles->GetCurrentFrame() == RoomBubbles::kYellFrame; }, 300));
  GameSound* yell = room->GetSounds().FindByName("bubyell");
  ASSERT_NE(yell, nullptr);
  ASSERT_TRUE(yell->IsPlaying());
  const int started = yell->GetSound()->GetPlayPositionMs();
  // The frame lasts on for at least one more game frame: the yell is not
  // started again.
  game.RunFrames(1);
  ASSERT_EQ(bubbles->GetCurrentFrame(), RoomBubbles::kYellFrame);
  EXPECT_TRUE(yell->IsPlaying());
  EXPECT_GT(yell->GetSound()->GetPlayPositionMs(), started);
  EXPECT_FALSE(game.Failed());
}

}  // namespace

// Space while Bubbles tells of the way out north sends Tuli on his way: the
// stopped line starts the swim out, and the skip does not stop it again. A
// click on an exit during the line leaves too.
TEST(TankBubblesTest, CuttingTheWayOutLineShortStillLeaves) {
  for (const bool byExit : {false, true}) {
    QelTest::GameDriver game;
    ASSERT_TRUE(game.Start("test"));
    GetProgressState().chestUnlocked = 1;
    gRoomBubblesData.bubblesMet = 1;
    gRoomBubblesData.exitHintHeard = 0;
    GetNodeManager().RequestNode(Node::kBubbles);
    ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kBubbles; }, 10));
    auto* room = dynamic_cast<RoomBubbles*>(GetNodeManager().GetNode());
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == RoomBubbles::kFree; }, 300));
    ASSERT_TRUE(game.ClickObject("fakeexit"));
    ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == RoomBubbles::kWayOutTalk; }, 10));
    if (byExit) {
      const Clickable* hotspot = nullptr;
      for (size_t i = 0; i < room->GetExits().GetCount() && !hotspot; ++i) {
        if (room->GetExits().GetAt(i)->hotspot->IsEnabled()) hotspot = room->GetExits().GetAt(i)->hotspot;
      }
      ASSERT_NE(hotspot, nullptr);
      const Qel::Box3 bounds = hotspot->GetBounds();
      game.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
    } else {
      ASSERT_TRUE(game.PressKey("Space"));
    }
    EXPECT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kBubbles; }, 600)) << byExit;
    EXPECT_FALSE(game.Failed());
  }
}
