// What every mini-game room shares, on the tests' own mini-game: the exit
// and replay buttons by mode, the way back into the story or to the replay
// screen, story wins, the play-again question, tuning keys and the level
// display of replay mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestMiniGame.h"

namespace {

// Plays a small test mini-game through the game driver, with clicks and keys as a player would
// give them, and checks the outcome on the room, the node manager and the global story and replay
// progress. Most tests begin with Enter, which hands out the current room. Win then clicks the
// target until the goal is met, which opens the play-again question, and Answer clicks yes or no.
// Answer needs an open question, so a win or the Escape key of story mode has to come first.
constexpr int kGameNode = 42;

class MiniGameRoomTest : public testing::Test {
 protected:
  // Shown from the test node (story mode) or from the replay screen.
  QelTest::TestMiniGame* Enter(bool replay) {
    // A null result means that the start or the node change failed, or that another kind of room
    // is current, so each caller asserts on it before using the pointer.
    if (!game_.Start(replay ? "replay" : "test")) return nullptr;
    game_.RunFrames(2);
    // Set after the start and before the room is shown, so that the room is entered on the tank
    // thread; the story tests then find node 42 in tankLastNode and tankCameFrom.
    if (!replay) GetProgressState().thread = ProgressState::kTankThread;
    if (!game_.ShowNode(kGameNode, [] { return std::make_unique<QelTest::TestMiniGame>(); })) return nullptr;
    game_.RunFrames(1);
    return Game();
  }
  static QelTest::TestMiniGame* Game() { return dynamic_cast<QelTest::TestMiniGame*>(GetNodeManager().GetNode()); }

  // A failed assertion in here ends only this helper, and the calling test runs on.
  void Win(QelTest::TestMiniGame* game) {
    for (int i = 0; i < game->goal; ++i) ASSERT_TRUE(game_.ClickObject("target"));
  }
  void Answer(QelTest::TestMiniGame* game, bool yes) {
    ASSERT_TRUE(game->IsYesNoShowing());
    YesNoDialog* dialog = game->GetYesNoDialog();
    GenericObject* button = yes ? dialog->GetYesButton() : dialog->GetNoButton();
    ASSERT_NE(button, nullptr);
    // The click goes to the middle of the button's bounds: edges at 100 and 140 give 120.
    const Qel::Box3 bounds = button->GetBounds();
    game_.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
  }

  QelTest::GameDriver game_;
};

TEST_F(MiniGameRoomTest, StoryModeShowsTheExitButtonAndReadsTheTuning) {
  QelTest::TestMiniGame* game = Enter(false);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->IsReplayMode());
  EXPECT_TRUE(game_.IsObjectVisible("exitbut"));
  EXPECT_FALSE(game_.IsObjectVisible("replaybut"));
  EXPECT_EQ(game->goal, 3);
  EXPECT_EQ(game->speed, 16);
  // The data has no such key, so the default 5 comes back.
  EXPECT_EQ(game->TuningInt("missing", 5, 0, 10), 5);
  // A number outside the range the game can play with names the room, the
  // file and the key.
  try {
    // The key exists, so the default 1 plays no part: the data's 0x10 is 16, above the limit of
    // 10. The message quotes the number as the data writes it.
    game->TuningInt("speed", 1, 0, 10);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Room TestMiniGame: TestMiniGameData key 'speed' must lie between 0 and 10 (is 0x10)");
  }
  EXPECT_EQ(game->level, nullptr);
  EXPECT_EQ(GetProgressState().tankLastNode, kGameNode);
}

TEST_F(MiniGameRoomTest, TheExitButtonGoesBackIntoTheStory) {
  QelTest::TestMiniGame* game = Enter(false);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game_.ClickObject("exitbut"));
  EXPECT_EQ(GetNodeManager().GetRequestedId(), Node::kVolcano);
  EXPECT_EQ(GetProgressState().tankCameFrom, kGameNode);
}

TEST_F(MiniGameRoomTest, AStoryWinUnlocksTheGameAndAsksToPlayAgain) {
  QelTest::TestMiniGame* game = Enter(false);
  ASSERT_NE(game, nullptr);
  // Checked before the win as well, so that the unlock below can only come from winning.
  EXPECT_FALSE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  Win(game);
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  EXPECT_EQ(GetProgressState().tikiGameWon, 1);
  EXPECT_TRUE(game->IsPlayAgainPending());
  Answer(game, true);
  EXPECT_FALSE(game->IsYesNoShowing());
  EXPECT_EQ(game->hits, 0);
  // Entering the room counted as game 1. Yes starts game 2 in the same room object, so the pointer
  // stays good for the second win.
  EXPECT_EQ(game->games, 2);
  // A second win may ask again at once; no leaves as the exit button does.
  Win(game);
  ASSERT_TRUE(game->IsPlayAgainPending());
  Answer(game, false);
  EXPECT_EQ(GetNodeManager().GetRequestedId(), Node::kVolcano);
  EXPECT_EQ(GetProgressState().tankCameFrom, kGameNode);
}

TEST_F(MiniGameRoomTest, TheQuitQuestionStillBelongsToTheRoom) {
  QelTest::TestMiniGame* game = Enter(false);
  ASSERT_NE(game, nullptr);
  game_.PressKey("Escape");
  ASSERT_TRUE(game->IsQuitQuestionPending());
  // The quit question uses the same dialog as the play-again question. Here no means stay: the
  // node is still 42 and no new game is counted, whereas no after a win leaves the room.
  Answer(game, false);
  EXPECT_FALSE(game->IsYesNoShowing());
  EXPECT_EQ(game_.CurrentNode(), kGameNode);
  EXPECT_EQ(game->games, 1);
}

TEST_F(MiniGameRoomTest, ReplayModeShowsTheReplayButtonAndALevelDisplay) {
  QelTest::TestMiniGame* game = Enter(true);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->IsReplayMode());
  EXPECT_FALSE(game_.IsObjectVisible("exitbut"));
  EXPECT_TRUE(game_.IsObjectVisible("replaybut"));
  ASSERT_NE(game->level, nullptr);
  EXPECT_TRUE(game_.IsObjectVisible("levelDigit0"));
  EXPECT_TRUE(game_.IsObjectVisible("levelNumDispBG"));
  // Digit 0 is the tens and digit 1 the ones, each showing the sequence of its own number, so
  // level 1 reads 01.
  EXPECT_EQ(game->level->GetDigit(0)->GetSequence(), 0);
  EXPECT_EQ(game->level->GetDigit(1)->GetSequence(), 1);
  // A win in replay mode changes no story state and unlocks nothing.
  Win(game);
  EXPECT_FALSE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  EXPECT_EQ(GetProgressState().tikiGameWon, 0);
  Answer(game, true);
  EXPECT_EQ(game->level->GetValue(), 2);
  EXPECT_EQ(game->level->GetDigit(1)->GetSequence(), 2);
  Win(game);
  Answer(game, false);
  // Node 3 is the replay screen; a story game would ask for the volcano here.
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 3);
}

TEST_F(MiniGameRoomTest, TheReplayButtonAndEscapeGoBackToTheReplayScreen) {
  QelTest::TestMiniGame* game = Enter(true);
  ASSERT_NE(game, nullptr);
  // Replay mode leaves the story's last node alone; in story mode this would be 42.
  EXPECT_EQ(GetProgressState().tankLastNode, 28);
  ASSERT_TRUE(game_.ClickObject("replaybut"));
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 3; }, 5));
  // The level display has to go with its room, or its digits would stay behind on the replay
  // screen.
  EXPECT_EQ(game_.FindObject("levelDigit0"), nullptr);
  ASSERT_TRUE(game_.ShowNode(kGameNode, [] { return std::make_unique<QelTest::TestMiniGame>(); }));
  game_.RunFrames(1);
  // In replay mode Escape leaves at once, with no quit question to answer.
  game_.PressKey("Escape");
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 3; }, 5));
}

// A game whose data lacks a key it has no default for.
class GameWithoutItsKey : public QelTest::TestMiniGame {
 public:
  void Enter() override {
    // The base class goes first, so the room is fully entered when the missing key stops the game.
    QelTest::TestMiniGame::Enter();
    RequireTuningInt("rounds", 0, 10);
  }
};

TEST_F(MiniGameRoomTest, AKeyWithoutDefaultMustBeInTheData) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(1);
  // The error surfaces as a failed ShowNode, with its text kept by the driver. It names the room
  // TestMiniGame although the class is a derived one.
  EXPECT_FALSE(game_.ShowNode(kGameNode, [] { return std::make_unique<GameWithoutItsKey>(); }));
  EXPECT_NE(game_.GetFailure().find("Room TestMiniGame: TestMiniGameData has no key 'rounds'"), std::string::npos)
      << game_.GetFailure();
}

TEST_F(MiniGameRoomTest, ASequenceTheArtLacksEndsTheGameNamingIt) {
  QelTest::TestMiniGame* game = Enter(false);
  ASSERT_NE(game, nullptr);
  auto* target = dynamic_cast<SpriteObject*>(game->FindObject("target"));
  ASSERT_NE(target, nullptr);
  // Sequences count from 0, so with three of them 2 is the last that exists and 3 the first that
  // does not.
  EXPECT_NO_THROW(game->RequireSequence(target, 2));
  try {
    game->RequireSequence(target, 3);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    // Where the sprite file lies and what it holds, then the game's own message.
    const std::string text = error.what();
    EXPECT_NE(text.find("/TestMiniGame/TestMiniGameTarget.qela: the sprite file has 3 sequences\n"
                        "Room TestMiniGame: object 'target' has no sequence 3"),
              std::string::npos)
        << text;
    // The first line break is the one right before the room's message, so exactly one line about
    // the sprite file precedes it.
    EXPECT_EQ(text.find('\n'), text.find("\nRoom TestMiniGame")) << text;
  }
}

}  // namespace
