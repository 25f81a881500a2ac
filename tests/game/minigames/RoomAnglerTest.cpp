// The angler chase's room: story and replay modes, the story win, the next
// map of replay mode with a fresh patrol route, and data that cannot make a
// game (missing keys, a win threshold below the progress display's
// segments, keys in any order, no progress display, no map).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/angler/AnglerChaseFish.h"
#include "game/minigames/angler/AnglerGame.h"
#include "game/minigames/angler/RoomAngler.h"
#include "game/minigames/angler/RoomAnglerData.h"
#include "tools/gamedriver/GameDriver.h"

namespace fs = std::filesystem;

namespace {

// Plays the angler chase through the game driver and checks what its room changes: level, speech
// cue, story progress and inventory. Room gives null while another node is current, so it also
// serves to wait for the chase to appear. The story tests start in the chase itself, while the
// replay tests enter it from the replay screen, which puts the room in replay mode. Wins are
// forced by setting the progress and running frames. The data tests change a private copy of the
// data and look for the expected words in the failure.
RoomAngler* Room() { return dynamic_cast<RoomAngler*>(GetNodeManager().GetNode()); }

TEST(RoomAnglerTest, AStoryWinGivesTheAddressAndGoesBackToTheAbyss) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("angler"));
  game.RunFrames(2);
  RoomAngler* room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->IsReplayMode());
  EXPECT_EQ(room->GetLevelDisplay(), nullptr);
  EXPECT_EQ(room->GetEscapeTarget(), Node::kAbyss);
  EXPECT_EQ(gRoomAnglerData.introHeard, 1);
  EXPECT_EQ(room->GetSpeechCue(), 13910);
  // The chase waits for the introduction.
  room->GetGame()->SetProgress(2400);
  // The progress stays at 2400 while the introduction holds the win back. Once Space has ended the
  // introduction, the win follows without another SetProgress.
  game.RunFrames(5);
  EXPECT_FALSE(room->GetGame()->IsWon());
  ASSERT_TRUE(game.PressKey("Space"));
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kAbyss; }, 20));
  EXPECT_EQ(GetProgressState().anglerGameWon, 1);
  EXPECT_EQ(GetProgressState().oceanCameFrom, Node::kAngler);
  EXPECT_TRUE(GetInventory().Owns(RoomAngler::kAddressItem));
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kAnglerChase));
}

TEST(RoomAnglerTest, TheIntroductionRunsItsChainToTheEnd) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("angler"));
  game.RunFrames(2);
  RoomAngler* room = Room();
  ASSERT_NE(room, nullptr);
  // Each wait begins where the one before ended, so the cues must come in this order, each within
  // 240 frames of the last.
  for (int cue : {13920, 13930, 13940, 13950, 13960}) {
    ASSERT_TRUE(game.RunUntil([room, cue] { return room->GetSpeechCue() == cue; }, 240)) << cue;
  }
  // The introduction still counts as running during its last cue and ends only after it.
  EXPECT_TRUE(room->IsIntroRunning());
  ASSERT_TRUE(game.RunUntil([room] { return !room->IsIntroRunning(); }, 240));
  EXPECT_EQ(room->GetSpeechCue(), 0);
}

class RoomAnglerReplayTest : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use room_ without
  // checking it for null.
  void SetUp() override {
    ASSERT_TRUE(game_.Start("replay"));
    game_.RunFrames(2);
    // This only asks for the change of node; the room appears in one of the next frames, hence the
    // wait.
    GetNodeManager().RequestNode(Node::kAngler);
    ASSERT_TRUE(game_.RunUntil([] { return Room() != nullptr; }, 5));
    room_ = Room();
    ASSERT_TRUE(room_->IsReplayMode());
  }

  QelTest::GameDriver game_;
  // Not owned. It stays good from map to map, since the room itself remains, but must not be used
  // after the game leaves the room.
  RoomAngler* room_ = nullptr;
};

TEST_F(RoomAnglerReplayTest, AWinCheersAndStartsTheNextMapWithItsOwnRoute) {
  ASSERT_NE(room_->GetLevelDisplay(), nullptr);
  // The display counts from one: level 0 shows 1, and level 1 shows 2 further down.
  EXPECT_EQ(room_->GetLevelDisplay()->GetValue(), 1);
  // The same fish is kept for the next map, so a route that was not cleared would show there as 4
  // + 3 = 7 points instead of 3.
  AnglerChaseFish* angler = room_->GetGame()->GetAngler();
  EXPECT_EQ(angler->GetPatrolPoints().size(), 4u);
  // Ends the introduction, during which no win is counted.
  ASSERT_TRUE(game_.PressKey("Space"));
  room_->GetGame()->SetProgress(room_->GetGame()->GetWinThreshold());
  game_.RunFrames(2);
  EXPECT_TRUE(room_->GetGame()->IsWon());
  const int cheer = room_->GetSpeechCue();
  // The cheer is one of three cues, 14231 to 14233, so the test accepts the whole range.
  EXPECT_GE(cheer, 14231);
  EXPECT_LE(cheer, 14233);
  ASSERT_TRUE(game_.RunUntil([this] { return room_->GetLevel() == 1; }, 120));
  EXPECT_FALSE(room_->GetGame()->IsWon());
  // Progress carried over from the won map would win the new one at once.
  EXPECT_EQ(room_->GetGame()->GetProgress(), 0);
  EXPECT_EQ(room_->GetLevelDisplay()->GetValue(), 2);
  // Map 1's route alone, not added to map 0's.
  EXPECT_EQ(angler->GetPatrolPoints().size(), 3u);
  EXPECT_EQ(angler->GetPatrolIndex(), 0);
  EXPECT_EQ(room_->GetGame()->GetPatrolFish().size(), 1u);
  // A win in replay mode must leave the story alone: no flag set and no address given.
  EXPECT_EQ(GetProgressState().anglerGameWon, 0);
  EXPECT_FALSE(GetInventory().Owns(RoomAngler::kAddressItem));
  // Space skips a cheer to the next map too.
  room_->GetGame()->SetProgress(room_->GetGame()->GetWinThreshold());
  game_.RunFrames(2);
  ASSERT_NE(room_->GetSpeechCue(), 0);
  ASSERT_TRUE(game_.PressKey("Space"));
  // Five frames, against the 120 allowed for the cheer above, show that Space cut it short.
  ASSERT_TRUE(game_.RunUntil([this] { return room_->GetLevel() == 2; }, 5));
}

TEST_F(RoomAnglerReplayTest, LevelsStopRisingAtTheLastMap) {
  // More calls than there are levels to climb. The surplus ones must leave the level at the last
  // map, with that map's 3 points alone in the route.
  for (int i = 0; i < 12; ++i) room_->NextGame();
  EXPECT_EQ(room_->GetLevel(), RoomAngler::kLevels - 1);
  EXPECT_EQ(room_->GetGame()->GetAngler()->GetPatrolPoints().size(), 3u);
}

TEST_F(RoomAnglerReplayTest, EscapeReturnsToTheReplayScreen) {
  ASSERT_TRUE(game_.PressKey("Escape"));
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 3);
}

// A copy of the generated data whose angler files a test rewrites.
class AnglerDataCopy {
 public:
  AnglerDataCopy() {
    // The private data set: the scenarios' one may be rewritten while tests run.
    fs::copy(QelTest::GameDriver::PrivateDataFolder(), folder_.Path(), fs::copy_options::recursive);
  }
  std::string Path() const { return folder_.Path().string(); }
  // Replaces the whole file. The stream is a temporary, so the text is written and the file closed
  // by the end of the statement, before a game reads it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(folder_.Path() / "resources/eng_usa/Angler" / file, std::ios::trunc) << text;
  }
  void Remove(const std::string& file) { fs::remove(folder_.Path() / "resources/eng_usa/Angler" / file); }

 private:
  QelTest::TempFolder folder_;
};

// Gives the error text of a game run on this data, or an empty string when nothing failed. The
// result of Start is ignored, because bad data may show there or in the frames after it.
std::string Failure(AnglerDataCopy& data) {
  QelTest::GameDriver game;
  game.UseData(data.Path());
  game.Start("angler");
  game.RunFrames(3);
  return game.Failed() ? game.GetFailure() : "";
}

TEST(RoomAnglerDataTest, KeysInAnyOrderGiveTheSameThreshold) {
  AnglerDataCopy data;
  // The length stands before the ratio and the ratio is not 1, so the expected 3000 * 2 = 6000
  // comes out only if both keys are read whatever their order.
  data.Write("AnglerData.txt",
             "gamelength = 3000\nLightRadious = 110\nBelvanRadious = 150\nLusaRadious = 450\nProgressRatio = 2\n");
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start("angler"));
  game.RunFrames(2);
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->GetGame()->GetWinThreshold(), 6000);
  EXPECT_FALSE(game.Failed());
}

TEST(RoomAnglerDataTest, DataThatCannotMakeAGameEndsItWithAnErrorNamingWhatIsWrong) {
  struct Case {
    const char* file;
    const char* text;  // null: the file is removed
    const char* named;
  };
  // The keys that the length cases below share, so that only 'gamelength' differs between them.
  const char* const kTuning = "LightRadious = 110\nBelvanRadious = 150\nLusaRadious = 450\n";
  // The first three cases each leave out a single key. The errors name keys in lower case, however
  // the file spells them.
  for (const Case& c :
       {Case{"AnglerData.txt", "gamelength = 3000\nLightRadious = 110\nBelvanRadious = 150\nLusaRadious = 450\n",
             "no key 'progressratio'"},
        Case{"AnglerData.txt", "ProgressRatio = 1\ngamelength = 3000\nBelvanRadious = 150\nLusaRadious = 450\n",
             "no key 'lightradious'"},
        Case{"AnglerData.txt", "ProgressRatio = 1\nLightRadious = 110\nBelvanRadious = 150\nLusaRadious = 450\n",
             "no key 'gamelength'"},
        Case{"AnglerData.txt", nullptr, "no key"}, Case{"AnglerMap0.txt", nullptr, "no map 'AnglerMap0'"},
        Case{"AnglerObjs.txt",
             "[background back AnglerBack]\nx = 0\n[gamebutton exitbut Angler_exit]\n[gamebutton replaybut "
             "Angler_replay]\n",
             "no object 'anglerprogress'"}}) {
    // A new copy for each case, so that one case's change cannot reach the next.
    AnglerDataCopy data;
    if (c.text) {
      data.Write(c.file, c.text);
    } else {
      data.Remove(c.file);
    }
    const std::string failure = Failure(data);
    EXPECT_NE(failure.find(c.named), std::string::npos) << c.named << ": " << failure;
  }
  // A threshold below the ten segments would divide by zero; a game of no
  // length is no game.
  for (const auto& [length, named] :
       {std::pair{"gamelength = 5\n",
                  "AnglerData key 'gamelength' times 'progressratio' (5) is less than the 10 "
                  "sequences of 'anglerprogress'"},
        std::pair{"gamelength = 0\n", "AnglerData key 'gamelength' must lie between 1 and 86400000 (is 0)"}}) {
    AnglerDataCopy data;
    // With a ratio of 1, a length of 5 gives a threshold of 5, below the 10 sequences. A length of
    // 0 would fall below them too, but the error must name the key's own range.
    data.Write("AnglerData.txt", std::string("ProgressRatio = 1\n") + length + kTuning);
    const std::string failure = Failure(data);
    EXPECT_NE(failure.find(named), std::string::npos) << length << failure;
  }
}

}  // namespace
