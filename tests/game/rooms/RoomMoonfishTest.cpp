// The moonfish room (node 23) entered without an entrance goes to the state
// its record calls for: the click it waits for, or free play with the east way
// open. A record whose stage the game never writes (a damaged save) resumes as
// stage 3 or more.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/story/NodeIds.h"
#include "game/rooms/RoomMoonfish.h"
#include "game/rooms/RoomMoonfishData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct ResumeCase {
  int stage;
  int state;
  bool eastOpen;
};

class MoonfishResumeTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(MoonfishResumeTest, TheRecordsStageChoosesTheState) {
  const ResumeCase& c = GetParam();
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  gRoomMoonfishData.Reset();
  gRoomMoonfishData.introHeard = 1;
  gRoomMoonfishData.stage = c.stage;
  GetNodeManager().RequestNode(Node::kMoonfish);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kMoonfish; }, 10));
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomMoonfish*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetState(), c.state) << c.stage;
  auto* east = dynamic_cast<Clickable*>(room->FindObject("eastexit"));
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->IsEnabled(), c.eastOpen) << c.stage;
  auto* school = dynamic_cast<SpriteObject*>(room->FindObject("Moonfish"));
  ASSERT_NE(school, nullptr);
  // Until the first-exit scene has played, the school in free play points east.
  if (c.eastOpen) {
    EXPECT_EQ(school->GetSequence(), 1) << c.stage;
  }
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

INSTANTIATE_TEST_SUITE_P(Stages, MoonfishResumeTest,
                         testing::Values(ResumeCase{0, RoomMoonfish::kWaitFirstClick, false},
                                         ResumeCase{2, RoomMoonfish::kWaitThirdClick, false},
                                         ResumeCase{3, RoomMoonfish::kFreePlay, true},
                                         ResumeCase{7, RoomMoonfish::kFreePlay, true},
                                         ResumeCase{-1, RoomMoonfish::kFreePlay, true},
                                         ResumeCase{INT32_MIN, RoomMoonfish::kFreePlay, true}));

}  // namespace
