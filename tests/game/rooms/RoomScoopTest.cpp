// A blink of a character in the scoop room neither hides him nor, while Tuli
// waits to swim out, asks for the next node.

#include <gtest/gtest.h>

#include "game/NodeIds.h"
#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/driver/GameDriver.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/rooms/RoomScoop.h"
#include "game/framework/objects/SpriteObject.h"

namespace {

TEST(RoomScoopTest, ABlinkNeitherHidesACharacterNorLeadsOn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetNodeManager().RequestNode(Node::kScoop);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == 45; }, 10));
  game.RunFrames(1);
  auto* room = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  GenericObject* belvan = room->FindObject("belvan");
  ASSERT_NE(belvan, nullptr);
  // Belvan blinks while the net comes down: his blink ends back in his idle
  // sequence.
  ASSERT_TRUE(game.RunUntil([room] { return room->GetState() == RoomScoop::kScoop; }, 900));
  ASSERT_TRUE(room->IsCharacterIdle(1));
  auto* body = dynamic_cast<SpriteObject*>(belvan);
  ASSERT_NE(body, nullptr);
  body->PlaySequence(1, 0);
  ASSERT_TRUE(game.RunUntil([body] { return body->GetSequence() == 0; }, 60));
  game.RunFrames(2);
  EXPECT_TRUE(belvan->IsShown());
  // Tuli waits to swim out north: the end of anything but his swim out keeps
  // the room waiting for it.
  ASSERT_TRUE(game.RunUntil([room] { return room->GetState() == RoomScoop::kSwimOut; }, 3000));
  GenericObject* tuli = room->FindObject("tuli");
  ASSERT_NE(tuli, nullptr);
  if (dynamic_cast<SpriteObject*>(tuli)->GetSequence() != CharacterAnimator::kSwimOutSequence) {
    room->OnSequenceEnd(tuli);
    EXPECT_EQ(room->GetState(), RoomScoop::kSwimOut);
  }
  // Up to the turn-fish game, Belvan stays in view or swims out.
  bool belvanInView = true;
  ASSERT_TRUE(game.RunUntil([&belvanInView] {
    auto* scoop = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
    if (!scoop) return GetNodeManager().GetCurrentId() == Node::kTurnfish;
    GenericObject* shown = scoop->FindObject("belvan");
    belvanInView = belvanInView && shown && (shown->IsShown() || scoop->IsCharacterSwimmingOut(1));
    return false;
  }, 600));
  EXPECT_TRUE(belvanInView);
  EXPECT_FALSE(game.Failed());
}

}  // namespace
