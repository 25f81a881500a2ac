// The harbour room's groupers swim past again 10 to 15 s of game time after
// their last pass, one school at a time; its converged HUD's switch starts
// flashing every 10 s only once the pair has watched Tuli being taken.

#include <gtest/gtest.h>

#include "game/framework/hud/ConvergedHud.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/rooms/RoomPreCrabs.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Starts the game at 10 frames a second and enters the harbour.
RoomPreCrabs* EnterHarbour(QelTest::GameDriver& game) {
  game.SetStepMs(100);
  if (!game.Start("test")) return nullptr;
  GetNodeManager().RequestNode(Node::kPreCrabs);
  if (!game.RunUntil([] { return GetNodeManager().GetCurrentId() == 43; }, 10)) return nullptr;
  game.RunFrames(2);
  return dynamic_cast<RoomPreCrabs*>(GetNodeManager().GetNode());
}

bool Shown(const GenericObject* object) { return object && object->IsShown(); }

TEST(RoomPreCrabsTest, TheGroupersComeByAgainTenToFifteenSecondsAfterTheirPass) {
  QelTest::GameDriver game;
  RoomPreCrabs* room = EnterHarbour(game);
  ASSERT_NE(room, nullptr);
  GenericObject* first = room->FindObject("groupers1");
  GenericObject* second = room->FindObject("groupers2");
  GameTimer* timer = room->GetGrouperTimer();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(timer, nullptr);
  // The first pass is the first school's own; the timer waits for its end.
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));
  EXPECT_FALSE(timer->IsRunning());
  ASSERT_TRUE(GetMoviePlayer().IsPlaying());
  ASSERT_TRUE(game.PressKey("Space"));
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_TRUE(game.RunUntil([&] { return !Shown(first) && !Shown(second); }, 100)) << "pass " << pass;
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_GE(timer->GetInterval(), RoomPreCrabs::kGrouperPauseMs);
    EXPECT_LT(timer->GetInterval(), RoomPreCrabs::kGrouperPauseMs + RoomPreCrabs::kGrouperSpreadMs);
    ASSERT_TRUE(game.RunUntil([&] { return Shown(first) || Shown(second); }, 160)) << "pass " << pass;
    EXPECT_FALSE(Shown(first) && Shown(second));
    EXPECT_FALSE(timer->IsRunning());
  }
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

TEST(RoomPreCrabsTest, TheSwitchFlashesOnceThePairHasWatched) {
  QelTest::GameDriver game;
  RoomPreCrabs* room = EnterHarbour(game);
  ASSERT_NE(room, nullptr);
  auto* hud = dynamic_cast<ConvergedHud*>(room->GetStoryHud());
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->IsSwitchVisible());
  EXPECT_FALSE(hud->IsFlashArmed());
  ASSERT_TRUE(game.PressKey("Space"));
  ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == RoomPreCrabs::kArrivalTalk; }, 100));
  EXPECT_FALSE(hud->IsFlashArmed());
  ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == RoomPreCrabs::kTakenMovieShows; }, 600));
  EXPECT_FALSE(hud->IsFlashArmed());
  ASSERT_TRUE(game.PressKey("Space"));
  game.RunFrames(2);
  EXPECT_EQ(room->GetState(), RoomPreCrabs::kFree);
  EXPECT_TRUE(hud->IsFlashArmed());
  EXPECT_EQ(hud->GetFlashInterval(), RoomPreCrabs::kSwitchReminderMs);
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

}  // namespace
