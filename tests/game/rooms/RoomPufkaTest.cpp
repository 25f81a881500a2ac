// Pufka's reminder while the room is busy: when the reminder falls due while
// a remark plays, it is tried again two seconds later instead of talking over
// the remark, and then repeats every twelve seconds.

#include <gtest/gtest.h>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/shell/GameClock.h"
#include "game/rooms/RoomPufka.h"
#include "game/rooms/RoomPufkaData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(RoomPufkaTest, AReminderDueWhileBusyIsRetriedTwoSecondsLater) {
  QelTest::GameDriver game;
  game.SetStepMs(100);
  ASSERT_TRUE(game.Start("test"));
  gRoomPufkaData.talkStage = 1;
  GetNodeManager().RequestNode(Node::kPufka);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == 30; }, 10));
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomPufka*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->GetState(), RoomPufka::kFree);
  GameTimer* timer = room->GetTimers().FindByName("pufkatimer");
  ASSERT_NE(timer, nullptr);
  // Re-entered while Pufka waits: the reminder is due 10 s after entering.
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_EQ(timer->GetInterval(), RoomPufka::kReminderResumeMs);
  // Busy with a long remark when it falls due: kept in the remark state.
  ASSERT_TRUE(game.RunUntil([&] { return timer->GetFireTime() - 400 <= GetGameClock()->GetTime(); }, 200));
  ASSERT_TRUE(game.ClickObject("tuli"));
  game.RunFrames(1);
  ASSERT_EQ(room->GetState(), RoomPufka::kRemark);
  ASSERT_TRUE(game.RunUntil([&] { return timer->GetInterval() == RoomPufka::kReminderRetryMs; }, 10));
  // Two seconds later the reminder plays, and then every twelve.
  ASSERT_TRUE(game.RunUntil([&] { return timer->GetInterval() == RoomPufka::kReminderRepeatMs; }, 40));
  EXPECT_EQ(room->GetState(), RoomPufka::kRemark);
  EXPECT_FALSE(game.Failed());
}

}  // namespace
