// The ending rooms' behaviours that a scenario cannot show well: their
// databases are unmounted when they are left, like every other story room's,
// and a sound of the credits room that ends while a voice line plays starts
// no second line over it.

#include <gtest/gtest.h>

#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameSound.h"
#include "game/rooms/RoomCredits.h"
#include "tests/game/EnterNode.h"
#include "tests/support/DatabaseUseCount.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct EndingRoom {
  int node;
  const char* database;
};

class EndingRoomDatabaseTest : public testing::TestWithParam<EndingRoom> {};

TEST_P(EndingRoomDatabaseTest, IsUnmountedWhenTheRoomIsLeft) {
  const EndingRoom& room = GetParam();
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  ASSERT_EQ(QelTest::DatabaseUseCount(room.database), 0);
  ASSERT_TRUE(QelTest::EnterNode(game, room.node));
  game.RunFrames(2);
  EXPECT_GT(QelTest::DatabaseUseCount(room.database), 0);
  ASSERT_TRUE(QelTest::EnterNode(game, 99));
  EXPECT_EQ(QelTest::DatabaseUseCount(room.database), 0);
  // And once more: the count does not grow visit by visit.
  ASSERT_TRUE(QelTest::EnterNode(game, room.node));
  ASSERT_TRUE(QelTest::EnterNode(game, 99));
  EXPECT_EQ(QelTest::DatabaseUseCount(room.database), 0);
  EXPECT_FALSE(game.Failed());
}

INSTANTIATE_TEST_SUITE_P(Rooms, EndingRoomDatabaseTest,
                         testing::Values(EndingRoom{45, "scoop"}, EndingRoom{47, "finale1"}, EndingRoom{48, "credits"}),
                         [](const testing::TestParamInfo<EndingRoom>& param) {
                           return std::string(param.param.database);
                         });

int PlayingLines(GameNode* room) {
  int playing = 0;
  for (int cue = RoomCredits::kFirstLineCue; cue < RoomCredits::kFirstLineCue + RoomCredits::kPageCount; ++cue) {
    const GameSound* line = room->GetSounds().FindByName(std::to_string(cue));
    if (line && line->IsPlaying()) ++playing;
  }
  return playing;
}

TEST(RoomCreditsTest, AnotherSoundEndingStartsNoSecondVoiceLine) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  ASSERT_TRUE(QelTest::EnterNode(game, 48));
  auto* room = dynamic_cast<RoomCredits*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game.RunUntil([room] { return room->GetState() == RoomCredits::kScrolling; }, 300));
  ASSERT_EQ(PlayingLines(room), 1);
  GameSound* ambience = room->GetSounds().FindByName("creditsamb");
  ASSERT_NE(ambience, nullptr);
  for (int i = 0; i < 8; ++i) {
    room->OnSoundFinished(ambience);
    EXPECT_EQ(PlayingLines(room), 1);
  }
  // A finished voice line is followed by another one.
  std::string playing;
  for (int cue = RoomCredits::kFirstLineCue; cue < RoomCredits::kFirstLineCue + RoomCredits::kPageCount; ++cue) {
    const GameSound* line = room->GetSounds().FindByName(std::to_string(cue));
    if (line && line->IsPlaying()) playing = std::to_string(cue);
  }
  ASSERT_FALSE(playing.empty());
  const GameSound* first = room->GetSounds().FindByName(playing);
  ASSERT_TRUE(game.RunUntil([first] { return !first->IsPlaying(); }, 120));
  EXPECT_EQ(PlayingLines(room), 1);
  EXPECT_FALSE(game.Failed());
}

}  // namespace
