// The ride-the-current room on the generated data: its intros, the buttons
// by mode, the way back to the sea turtles, the story win, the replay rides
// counted on the level display, the turbo on the mouse button, the database
// given back on leaving, and a progress bar shorter than the ride.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/ridecurrent/RideCurrentGame.h"
#include "game/minigames/ridecurrent/RideTuli.h"
#include "game/minigames/ridecurrent/RoomRideCurrent.h"
#include "game/minigames/ridecurrent/RoomRideCurrentData.h"
#include "tests/support/DatabaseUseCount.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Plays the ride room through a GameDriver, in story mode and in replay mode. Enter starts the
// game on the node that sets the mode and then asks for the room. Rides are not steered to their
// end: FinishRide skips the intro and moves the progress to the full length, and the test then
// runs frames until the room has reacted. The results are read from the node manager, the story
// progress, the level display and the use count of the room's database.
constexpr int kTurtlesNode = 26;
constexpr int kHarbourNode = 43;
constexpr int kTestNode = 99;

class RoomRideCurrentTest : public testing::Test {
 protected:
  RoomRideCurrent* Enter(bool replay) {
    // The folder-free name passed to Start picks the first node, and with it the mode: from
    // "replay" the room reports replay mode, from "test" it plays the story.
    if (!game_.Start(replay ? "replay" : "test")) return nullptr;
    game_.RunFrames(2);
    GetNodeManager().RequestNode(Node::kRideCurrent);
    game_.RunFrames(2);
    return Room();
  }
  static RoomRideCurrent* Room() { return dynamic_cast<RoomRideCurrent*>(GetNodeManager().GetNode()); }
  // Ends the ride at once: the vortex, the end line, then the room's next step.
  void FinishRide(RoomRideCurrent* room) {
    // No frames are run after the progress is set, so the caller has to wait for the outcome
    // itself.
    game_.PressKey("Space");
    room->GetGame()->SetProgress(static_cast<float>(RideCurrentGame::kRideLength));
  }

  QelTest::GameDriver game_;
};

TEST_F(RoomRideCurrentTest, StoryModeSpeaksTheLongIntroOnceThenTheShortOne) {
  RoomRideCurrent* room = Enter(false);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(game_.IsObjectVisible("exitbut"));
  EXPECT_FALSE(game_.IsObjectVisible("replaybut"));
  EXPECT_EQ(room->GetLevelDisplay(), nullptr);
  EXPECT_EQ(room->GetEscapeTarget(), kTurtlesNode);
  EXPECT_EQ(room->GetSpeechCue(), 16040);
  // The flag is set while the long intro is still playing, so a player who leaves in the middle
  // gets the short one next time.
  EXPECT_EQ(gRoomRideCurrentData.introHeard, 1);
  ASSERT_TRUE(game_.RunUntil([room] { return room->IsIntroDone(); }, 300));
  EXPECT_EQ(GetProgressState().oceanLastNode, Node::kRideCurrent);
  // Back again: the short intro, line by line.
  GetNodeManager().RequestNode(kTestNode);
  game_.RunFrames(2);
  GetNodeManager().RequestNode(Node::kRideCurrent);
  game_.RunFrames(2);
  // The room is fetched again because the node was left and entered anew; the pointer from the
  // first visit must not be used any more.
  room = Room();
  ASSERT_NE(room, nullptr);
  // Each wait starts where the one before it ended, so the loop also proves the order of the three
  // lines.
  for (int cue : {16070, 16080, 16090}) {
    EXPECT_TRUE(game_.RunUntil([room, cue] { return room->GetSpeechCue() == cue; }, 300)) << cue;
  }
  EXPECT_TRUE(game_.RunUntil([room] { return room->IsIntroDone(); }, 300));
}

TEST_F(RoomRideCurrentTest, SpaceSkipsTheIntroAndTheMouseButtonGivesTheTurboOnlyAfterIt) {
  RoomRideCurrent* room = Enter(false);
  ASSERT_NE(room, nullptr);
  RideTuli* tuli = room->GetGame()->GetTuli();
  game_.Click(400, 300);
  EXPECT_FALSE(tuli->IsTurbo());
  game_.PressKey("Space");
  EXPECT_TRUE(room->IsIntroDone());
  EXPECT_EQ(room->GetSpeechCue(), 0);
  game_.RunFrames(2);
  // A press turns the turbo on; the release turns it off.
  room->OnMouseDown(MouseInputRecord{400, 300, MouseInputRecord::kLeft});
  EXPECT_TRUE(tuli->IsTurbo());
  room->OnMouseUp(MouseInputRecord{400, 300, MouseInputRecord::kLeft});
  EXPECT_FALSE(tuli->IsTurbo());
}

TEST_F(RoomRideCurrentTest, TheExitGoesBackToTheTurtlesAndGivesTheDatabaseBack) {
  RoomRideCurrent* room = Enter(false);
  ASSERT_NE(room, nullptr);
  EXPECT_GT(QelTest::DatabaseUseCount("ridecurrent"), 0);
  ASSERT_TRUE(game_.ClickObject("exitbut"));
  EXPECT_EQ(GetNodeManager().GetRequestedId(), kTurtlesNode);
  EXPECT_EQ(GetProgressState().oceanCameFrom, Node::kRideCurrent);
  // Waits for the current node and not just the requested one: the database is given back when the
  // room is really left, so the count may still be above 0 right after the click.
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() == kTurtlesNode; }, 10));
  EXPECT_EQ(QelTest::DatabaseUseCount("ridecurrent"), 0);
}

TEST_F(RoomRideCurrentTest, AStoryWinGoesOnToTheHarbour) {
  RoomRideCurrent* room = Enter(false);
  ASSERT_NE(room, nullptr);
  FinishRide(room);
  // The long wait leaves time for the vortex and the end line, which come before the harbour is
  // requested.
  EXPECT_TRUE(game_.RunUntil([] { return GetNodeManager().GetRequestedId() == kHarbourNode; }, 600));
  EXPECT_EQ(GetProgressState().rideCurrentWon, 1);
  EXPECT_EQ(GetProgressState().oceanCameFrom, Node::kRideCurrent);
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kRideTheCurrent));
}

TEST_F(RoomRideCurrentTest, ReplayRidesFollowEachOtherAndAreCounted) {
  RoomRideCurrent* room = Enter(true);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->IsReplayMode());
  EXPECT_FALSE(game_.IsObjectVisible("exitbut"));
  EXPECT_TRUE(game_.IsObjectVisible("replaybut"));
  ASSERT_NE(room->GetLevelDisplay(), nullptr);
  EXPECT_EQ(room->GetLevelDisplay()->GetValue(), 1);
  // The same room object serves all the rides: the display goes from 1 to 2 and 3, and the
  // progress is back at 0 when the new number shows. The node does not change in between.
  for (int level = 2; level <= 3; ++level) {
    FinishRide(room);
    ASSERT_TRUE(game_.RunUntil([room, level] { return room->GetLevelDisplay()->GetValue() == level; }, 600));
    EXPECT_FLOAT_EQ(room->GetGame()->GetProgress(), 0.0f);
    EXPECT_EQ(game_.CurrentNode(), Node::kRideCurrent);
  }
  EXPECT_EQ(room->GetLevelDisplay()->GetDigit(1)->GetSequence(), 3);
  EXPECT_EQ(GetProgressState().rideCurrentWon, 0);
  EXPECT_FALSE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kRideTheCurrent));
  game_.PressKey("Escape");
  // In replay mode Escape asks for node 3 and not for the turtles' node, 26.
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 3);
}

TEST_F(RoomRideCurrentTest, AShortProgressBarStaysOnItsLastSequence) {
  namespace fs = std::filesystem;
  // The test changes a data file, so it works on a copy in a temporary folder and leaves the data
  // of the other tests as it is.
  QelTest::TempFolder copy;
  fs::copy(QelTest::GameDriver::PrivateDataFolder(), copy.Path(), fs::copy_options::recursive);
  const fs::path objects = copy.Path() / "resources/eng_usa/ridecurrent/RideCurrentObjs.txt";
  std::stringstream text;
  text << std::ifstream(objects).rdbuf();
  std::string changed = text.str();
  const std::string bar = "[ambient progressbar rtc_progressbar]";
  const size_t at = changed.find(bar);
  // Without this check a new wording in the data file would leave the text unchanged, and the test
  // would run with the normal bar.
  ASSERT_NE(at, std::string::npos);
  // The marker's art: ten sequences where the ride needs 34.
  changed.replace(at, bar.size(), "[ambient progressbar rtc_MileMarker]");
  // The stream is a temporary object, so it is flushed and closed at the end of this statement,
  // before the game reads the file. UseData has to come before Enter, which starts the game.
  std::ofstream(objects, std::ios::trunc) << changed;
  game_.UseData(copy.Path().string());
  RoomRideCurrent* room = Enter(false);
  ASSERT_NE(room, nullptr);
  room->GetGame()->SetProgress(20.0f);
  game_.RunFrames(2);
  ASSERT_FALSE(game_.Failed()) << game_.GetFailure();
  auto* shown = dynamic_cast<SpriteObject*>(game_.FindObject("progressbar"));
  ASSERT_NE(shown, nullptr);
  // Ten sequences are numbered 0 to 9, so the bar has to stop at 9 and the game must go on without
  // a failure.
  EXPECT_EQ(shown->GetSequence(), 9);
}

}  // namespace
