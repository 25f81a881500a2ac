// A blink of a character in the scoop room does not hide him; the end of
// the pair's swim out leads to the turn-fish game whatever the north exit of
// the room's data leads to; the net comes down from its start as it appears.

#include <gtest/gtest.h>

#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/story/NodeIds.h"
#include "game/rooms/RoomScoop.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(RoomScoopTest, ABlinkDoesNotHideACharacter) {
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
  // Up to the turn-fish game, Belvan stays in view or swims out.
  bool belvanInView = true;
  ASSERT_TRUE(game.RunUntil(
      [&belvanInView] {
        auto* scoop = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
        if (!scoop) return GetNodeManager().GetCurrentId() == Node::kTurnfish;
        GenericObject* shown = scoop->FindObject("belvan");
        belvanInView = belvanInView && shown && (shown->IsShown() || scoop->IsCharacterSwimmingOut(1));
        return false;
      },
      2400));
  EXPECT_TRUE(belvanInView);
  EXPECT_FALSE(game.Failed());
}

TEST(RoomScoopTest, TheSwimOutLeadsToTheTurnfishGameWhereverTheExitLeads) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetNodeManager().RequestNode(Node::kScoop);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kScoop; }, 10));
  auto* room = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  // The north exit leads back to the crab game: the character animators ask
  // for it when the swim out ends, and the room, which hears the end after
  // them, asks for the turn-fish game over it.
  ExitLink* north = room->GetExits().GetAt(0);
  ASSERT_NE(north, nullptr);
  north->targetNode = Node::kCrabGame;
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kScoop; }, 5000));
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kTurnfish);
  EXPECT_FALSE(game.Failed());
}

// The net is hidden through the reunion lines, longer than its coming-down
// sequence lasts: the sequence that ran out unseen starts again as the net
// appears, and its end brings the scoop.
TEST(RoomScoopTest, TheNetComesDownFromItsStartAsItAppears) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetNodeManager().RequestNode(Node::kScoop);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kScoop; }, 10));
  auto* room = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  auto* net = dynamic_cast<SpriteObject*>(room->FindObject("scoop"));
  ASSERT_NE(net, nullptr);
  bool ranOutUnseen = false;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (room->GetState() != RoomScoop::kReunion) return true;
        EXPECT_FALSE(net->IsShown());
        ranOutUnseen = ranOutUnseen || !net->IsSequencePlaying();
        return false;
      },
      900));
  ASSERT_TRUE(ranOutUnseen) << "the reunion lines outlast the net's sequence";
  ASSERT_EQ(room->GetState(), RoomScoop::kTuliArrives);
  EXPECT_TRUE(net->IsShown());
  EXPECT_EQ(net->GetSequence(), 0);
  EXPECT_TRUE(net->IsSequencePlaying());
  EXPECT_EQ(net->GetCurrentFrame(), 0);
  // Four frames of 150 ms in the generated data.
  ASSERT_TRUE(game.RunUntil([room] { return room->GetState() == RoomScoop::kScoop; }, 60));
  EXPECT_EQ(net->GetSequence(), 1);
  EXPECT_FALSE(game.Failed());
}

TEST(RoomScoopTest, AnyEndOfTuliSequenceWhileHeLeavesLeadsOn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  GetNodeManager().RequestNode(Node::kScoop);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kScoop; }, 10));
  auto* room = dynamic_cast<RoomScoop*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game.RunUntil([room] { return room->GetState() == RoomScoop::kSwimOut; }, 3000));
  GenericObject* tuli = room->FindObject("tuli");
  ASSERT_NE(tuli, nullptr);
  room->OnSequenceEnd(tuli);
  EXPECT_EQ(room->GetState(), RoomScoop::kDone);
  EXPECT_EQ(GetNodeManager().GetRequestedId(), Node::kTurnfish);
}

}  // namespace
