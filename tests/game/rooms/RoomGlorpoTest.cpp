// Glorpo's room shows what other rooms did: once the diver is freed the
// figure bobs between y -210 and 0 with its ratchet looping; once the chest
// is unlocked it bursts at most once every ten seconds of game time.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomGlorpo.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

RoomGlorpo* EnterGlorpo(QelTest::GameDriver& game) {
  GetNodeManager().RequestNode(Node::kGlorpo);
  if (!game.RunUntil([] { return GetNodeManager().GetCurrentId() == 31; }, 10)) return nullptr;
  game.RunFrames(2);
  return dynamic_cast<RoomGlorpo*>(GetNodeManager().GetNode());
}

TEST(RoomGlorpoTest, TheFreedDiverBobsWithItsRatchet) {
  QelTest::GameDriver game;
  game.SetStepMs(100);
  ASSERT_TRUE(game.Start("test"));
  GetProgressState().diverFreed = 1;
  RoomGlorpo* room = EnterGlorpo(game);
  ASSERT_NE(room, nullptr);
  GenericObject* diver = room->FindObject("diver");
  ASSERT_NE(diver, nullptr);
  GameSound* ratchet = room->GetSounds().FindByName("diverSound");
  ASSERT_NE(ratchet, nullptr);
  EXPECT_TRUE(ratchet->IsPlaying());
  EXPECT_FLOAT_EQ(diver->GetVY(), -RoomGlorpo::kDiverSpeed);
  // 40 s: more than a full bob up and down (2 x 210 px at 16 px/s).
  float top = 0.0f;
  float bottom = -1000.0f;
  int turns = 0;
  float lastVy = diver->GetVY();
  for (int frame = 0; frame < 400; ++frame) {
    game.RunFrames(1);
    top = std::min(top, diver->GetY());
    bottom = std::max(bottom, diver->GetY());
    if (diver->GetVY() != lastVy) ++turns;
    lastVy = diver->GetVY();
  }
  EXPECT_GE(turns, 2);
  EXPECT_LT(top, static_cast<float>(RoomGlorpo::kDiverTop));
  EXPECT_GT(top, RoomGlorpo::kDiverTop - 4.0f);
  EXPECT_GT(bottom, 0.0f);
  EXPECT_LT(bottom, 4.0f);
  EXPECT_FALSE(game.Failed());
}

TEST(RoomGlorpoTest, TheUnlockedChestBurstsAtMostEveryTenSeconds) {
  QelTest::GameDriver game;
  game.SetStepMs(100);
  ASSERT_TRUE(game.Start("test"));
  GetProgressState().chestUnlocked = 1;
  RoomGlorpo* room = EnterGlorpo(game);
  ASSERT_NE(room, nullptr);
  auto* chest = dynamic_cast<SpriteObject*>(room->FindObject("chest"));
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(game.IsObjectVisible("cheststream"));
  // Bursts are the starts of the chest's sequence 1, over 60 s.
  int bursts = 1;  // the one on entering
  bool bursting = chest->GetSequence() == 1;
  for (int frame = 0; frame < 600; ++frame) {
    game.RunFrames(1);
    const bool now = chest->GetSequence() == 1;
    if (now && !bursting) ++bursts;
    bursting = now;
  }
  EXPECT_GE(bursts, 3);
  EXPECT_LE(bursts, 7);
  EXPECT_FALSE(game.Failed());
}

}  // namespace
