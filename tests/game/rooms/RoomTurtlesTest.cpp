// The sea-turtles room reminds the player of the other hero every ten
// seconds once the turtles are reached and until the filter is jammed.

#include <gtest/gtest.h>

#include "game/framework/hud/BaseHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomTurtles.h"
#include "game/rooms/RoomTurtlesData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(RoomTurtlesTest, TheSwitchFlashesEveryTenSecondsUntilTheFilterIsJammed) {
  for (const int jammed : {0, 1}) {
    QelTest::GameDriver game;
    ASSERT_TRUE(game.Start("test"));
    gRoomTurtlesData.Reset();
    gRoomTurtlesData.rescueSeen = 1;
    ProgressState& progress = GetProgressState();
    progress.thread = ProgressState::kOceanThread;
    progress.turtlesReached = 1;
    progress.filterJammed = static_cast<uint8_t>(jammed);
    GetNodeManager().RequestNode(Node::kTurtles);
    ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kTurtles; }, 10));
    auto* room = dynamic_cast<RoomTurtles*>(GetNodeManager().GetNode());
    ASSERT_NE(room, nullptr);
    BaseHud* hud = room->GetStoryHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->IsFlashArmed(), jammed == 0) << jammed;
    if (jammed == 0) {
      EXPECT_EQ(hud->GetFlashInterval(), StoryRoom::kSwitchReminderMs);
    }
    EXPECT_FALSE(game.Failed());
  }
}

}  // namespace
