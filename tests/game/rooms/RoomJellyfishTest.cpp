// The jellyfish field (node 24): where the pair comes from decides whether
// the jellyfish game starts from its beginning again and whether Lusa waits
// behind; the arrival lines depend on the game being won and on the way in.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomJellyfish.h"
#include "game/rooms/RoomJellyfishData.h"
#include "game/screens/TestNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kJellyfish = 24;

struct CameFromCase {
  int cameFrom;
  int levelAfter;
  int lusaDepth;
};

class JellyfishCameFromTest : public testing::TestWithParam<CameFromCase> {};

TEST_P(JellyfishCameFromTest, ResetsTheGameOnlyFromOutsideTheField) {
  const CameFromCase& c = GetParam();
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  ASSERT_TRUE(game.ShowNode(c.cameFrom, [] { return std::make_unique<TestNode>(); }));
  gRoomJellyfishData.Reset();
  gRoomJellyfishData.trenchSeen = 1;
  ProgressState& progress = GetProgressState();
  progress.thread = ProgressState::kOceanThread;
  progress.jellyfishGameLevel = 5;
  progress.oceanCameFrom = c.cameFrom;
  GetNodeManager().RequestNode(kJellyfish);
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomJellyfish*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(progress.jellyfishGameLevel, c.levelAfter);
  GenericObject* lusa = room->FindObject("lusa");
  ASSERT_NE(lusa, nullptr);
  EXPECT_EQ(lusa->GetZ(), c.lusaDepth);
  // Once both have arrived Lusa comes to the front.
  ASSERT_TRUE(game.RunUntil([&] { return game.IsObjectVisible("belvanhead"); }, 300));
  EXPECT_EQ(lusa->GetZ(), RoomJellyfish::kLusaFrontDepth);
}

// The object file puts Lusa at depth 4.
INSTANTIATE_TEST_SUITE_P(Ways, JellyfishCameFromTest,
                         testing::Values(CameFromCase{23, 0, 4}, CameFromCase{26, 0, RoomJellyfish::kLusaBehindDepth},
                                         CameFromCase{25, 5, 4}));

struct ArrivalCase {
  bool won;
  bool fromGameOrJammed;
  int draw;
  std::pair<int, int> cues;
};

class JellyfishArrivalTest : public testing::TestWithParam<ArrivalCase> {};

TEST_P(JellyfishArrivalTest, PicksBelvanThenLusa) {
  const ArrivalCase& c = GetParam();
  EXPECT_EQ(RoomJellyfish::ArrivalCues(c.won, c.fromGameOrJammed, c.draw), c.cues);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JellyfishArrivalTest,
    testing::Values(ArrivalCase{false, false, 0, {15021, 15023}}, ArrivalCase{false, true, 7, {15022, 15024}},
                    ArrivalCase{true, true, 3, {15380, 15410}}, ArrivalCase{true, true, 4, {15390, 15420}},
                    ArrivalCase{true, true, 5, {15400, 15430}}, ArrivalCase{true, false, 2, {15440, 15470}},
                    ArrivalCase{true, false, 1, {15460, 15490}}));

}  // namespace
