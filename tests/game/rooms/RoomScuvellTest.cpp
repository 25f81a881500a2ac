// Scuvell's room (node 35): while the diver puzzle is unsolved Scuvell
// fiddles at the diver now and then, starting only when the room is free.
// Space while he fiddles stops the fiddling for the rest of the visit.

#include <gtest/gtest.h>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomScuvell.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

RoomScuvell* Scuvell() { return dynamic_cast<RoomScuvell*>(GetNodeManager().GetNode()); }

TEST(RoomScuvellTest, SpaceWhileHeFiddlesStopsTheFiddlingForTheVisit) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetNodeManager().RequestNode(Node::kScuvell);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kScuvell; }, 10));
  ASSERT_TRUE(game.RunUntil([] { return Scuvell()->GetState() == RoomScuvell::kFree; }, 300));
  GameTimer* fix = Scuvell()->GetTimers().FindByName("fixTimer");
  ASSERT_NE(fix, nullptr);
  // Fiddling ends by itself: the timer waits 5 to 15 s for the next time.
  ASSERT_TRUE(game.RunUntil([] { return Scuvell()->GetState() == RoomScuvell::kFiddling; }, 1000));
  ASSERT_TRUE(game.RunUntil([] { return Scuvell()->GetState() == RoomScuvell::kFree; }, 600));
  EXPECT_TRUE(fix->IsRunning());
  ASSERT_TRUE(game.RunUntil([] { return Scuvell()->GetState() == RoomScuvell::kFiddling; }, 1000));
  ASSERT_TRUE(game.PressKey("Space"));
  game.RunFrames(1);
  EXPECT_EQ(Scuvell()->GetState(), RoomScuvell::kFree);
  EXPECT_FALSE(fix->IsRunning());
  // Longer than the longest wait: he fiddles no more.
  EXPECT_FALSE(game.RunUntil([] { return Scuvell()->GetState() == RoomScuvell::kFiddling; }, 1200));
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

}  // namespace
