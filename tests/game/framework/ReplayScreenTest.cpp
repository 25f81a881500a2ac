// The replay screen: locked and unlocked games from "replay.sav", the pages
// of seen movies, playing one, the hints, starting a game and going back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/screens/ReplayScreen.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Plays the replay screen through a driven game: it writes "replay.sav" into the driver's work
// folder, starts on the screen, then clicks, hovers and presses keys by object name. Results are
// read from the screen object, the visible sprites, and the music, sound and movie services.
// WriteReplay has to come before Start, because the screen shows what the file held when the game
// began. Screen changes are requests that later frames carry out, so the tests check the requested
// id right after a click and the current node only after running frames.
class ReplayScreenTest : public testing::Test {
 protected:
  // "replay.sav" with these games unlocked and movies seen, before the start.
  void WriteReplay(const std::vector<int>& games, const std::vector<int>& movies) {
    std::vector<char> bytes(ReplayProgress::kFileSize, 0);
    for (int game : games) bytes[static_cast<size_t>(game)] = 1;
    // The movie flags follow the game flags, so movie 2 is byte 7 + 2 = 9. The bytes after them,
    // the high score, stay zero.
    for (int movie : movies) bytes[static_cast<size_t>(ReplayProgress::kGameCount + movie)] = 1;
    std::ofstream file(std::filesystem::path(game_.GetWorkFolder()) / ReplayProgress::kFileName, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Returns null if the game does not start or the current node is not the replay screen, so
  // callers assert on the result before using it.
  ReplayScreen* Start() {
    if (!game_.Start("replay")) return nullptr;
    game_.RunFrames(2);
    return Screen();
  }
  static ReplayScreen* Screen() { return dynamic_cast<ReplayScreen*>(GetNodeManager().GetNode()); }

  bool Visible(const std::string& name) const { return game_.IsObjectVisible(name); }
  bool Playing(const std::string& name) const {
    GameNode* node = GetNodeManager().GetNode();
    // A cue that the node has no sound for counts as not playing.
    GameSound* sound = node ? node->GetSounds().FindByName(name) : nullptr;
    return sound && sound->IsPlaying();
  }
  // Puts the cursor on the middle of the object's bounds. It returns nothing because ASSERT_NE
  // needs a void function, and a failure there leaves only this helper, not the calling test.
  void MoveOnto(const std::string& name) {
    GenericObject* object = game_.FindObject(name);
    ASSERT_NE(object, nullptr) << name;
    const Qel::Box3 bounds = object->GetBounds();
    game_.MoveMouse((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
  }
  // Collects the movie number of each thumbnail, -1 for an empty one. On the way it checks that a
  // visible thumbnail's sprite shows the picture of that same movie.
  std::vector<int> Page(ReplayScreen* screen) const {
    std::vector<int> shown;
    for (int k = 0; k < ReplayScreen::kThumbnails; ++k) {
      shown.push_back(screen->GetThumbnailMovie(k));
      auto* sprite = dynamic_cast<SpriteObject*>(game_.FindObject("movie" + std::to_string(k)));
      if (sprite && sprite->IsShown()) {
        EXPECT_EQ(sprite->GetSequence(), shown.back()) << k;
      }
    }
    return shown;
  }

  QelTest::GameDriver game_;
};

TEST_F(ReplayScreenTest, AFreshInstallationShowsOnlyQuestionMarks) {
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  for (const auto& entry : ReplayScreen::kGames) {
    EXPECT_FALSE(Visible(entry.button)) << entry.button;
    EXPECT_TRUE(Visible(entry.locked)) << entry.locked;
  }
  for (const char* thumbnail : {"movie0", "movie1", "movie2"}) EXPECT_FALSE(Visible(thumbnail)) << thumbnail;
  EXPECT_TRUE(screen->GetSeenMovies().empty());
  ASSERT_TRUE(game_.ClickObject("down"));
  // With no movie seen there is nowhere to scroll, so both arrows leave the offset at 0.
  EXPECT_EQ(screen->GetPageOffset(), 0);
  ASSERT_TRUE(game_.ClickObject("up"));
  EXPECT_EQ(screen->GetPageOffset(), 0);
  // A click where a locked game's button would be starts nothing.
  ASSERT_TRUE(game_.ClickObject("anglerQ"));
  game_.RunFrames(2);
  // 3 is the replay screen itself: no other node has been asked for since the start.
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 3);
  EXPECT_EQ(GetMusicManager().GetCurrentCue(), "signin_music");
}

TEST_F(ReplayScreenTest, UnlockedGamesShowTheirButtonsAndAskForTheirNodes) {
  WriteReplay({ReplayProgress::kBubbleCatch, ReplayProgress::kAnglerChase}, {});
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Visible("bubblesBut"));
  EXPECT_FALSE(Visible("bubblesQ"));
  EXPECT_TRUE(Visible("anglerBut"));
  EXPECT_FALSE(Visible("anglerQ"));
  EXPECT_FALSE(Visible("tikiBut"));
  EXPECT_TRUE(Visible("tikiQ"));
  // A built game starts; Escape brings the screen back.
  ASSERT_TRUE(game_.ClickObject("anglerBut"));
  // The click records the request at once; the node itself changes only in the frames that follow.
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 22);
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 22);
  ASSERT_TRUE(game_.PressKey("Escape"));
  game_.RunFrames(2);
  // Escape in a game started from here leads back to this screen, not to the sign-in screen, so a
  // second game can be chosen.
  ASSERT_EQ(game_.CurrentNode(), 3);
  ASSERT_TRUE(game_.ClickObject("bubblesBut"));
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 34);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 34; }, 10));
  EXPECT_FALSE(game_.Failed());
}

TEST_F(ReplayScreenTest, SeenMoviesArePagedThreeAtATime) {
  WriteReplay({}, {2, 5, 9, 13});
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetSeenMovies(), (std::vector<int>{2, 5, 9, 13}));
  EXPECT_EQ(Page(screen), (std::vector<int>{2, 5, 9}));
  ASSERT_TRUE(game_.ClickObject("down"));
  // An arrow moves the list by one movie, not by a whole page: 2, 5, 9 becomes 5, 9, 13.
  EXPECT_EQ(Page(screen), (std::vector<int>{5, 9, 13}));
  ASSERT_TRUE(game_.ClickObject("down"));
  // Four movies on three thumbnails allow offsets up to 4 - 3 = 1, so the second click on the
  // arrow changes nothing.
  EXPECT_EQ(screen->GetPageOffset(), 1);
  ASSERT_TRUE(game_.ClickObject("up"));
  EXPECT_EQ(Page(screen), (std::vector<int>{2, 5, 9}));
  ASSERT_TRUE(game_.ClickObject("up"));
  EXPECT_EQ(screen->GetPageOffset(), 0);
}

TEST_F(ReplayScreenTest, AShortListLeavesTheLastThumbnailsHidden) {
  WriteReplay({}, {0, 7});
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  // Two movies fill the first two thumbnails, and -1 marks the third as empty.
  EXPECT_EQ(Page(screen), (std::vector<int>{0, 7, -1}));
  EXPECT_TRUE(Visible("movie1"));
  EXPECT_FALSE(Visible("movie2"));
}

TEST_F(ReplayScreenTest, AThumbnailPlaysItsMovieAndTheMusicComesBack) {
  WriteReplay({}, {4, 11});
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  // The thumbnail's number is a place in the list of seen movies, not a movie number: at offset 0,
  // movie1 is the second entry, movie 11.
  ASSERT_TRUE(game_.ClickObject("movie1"));
  game_.RunFrames(1);
  EXPECT_EQ(GetMoviePlayer().GetName(), "EscapeNet");
  EXPECT_EQ(screen->GetHoverCue(), 0);
  // Wait for the movie to end by itself, since the screen's music is expected back only then.
  ASSERT_TRUE(game_.RunUntil([] { return !GetMoviePlayer().HasMovie(); }, 600));
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 3);
  EXPECT_EQ(GetMusicManager().GetCurrentCue(), "signin_music");
  // Watching again marks nothing new.
  EXPECT_EQ(screen->GetSeenMovies(), (std::vector<int>{4, 11}));
}

TEST_F(ReplayScreenTest, TheIntroIsNotCutAndEachHintSpeaksOncePerVisit) {
  WriteReplay({ReplayProgress::kTurnfish, ReplayProgress::kDiverPuzzle}, {1});
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetHoverCue(), ReplayScreen::kIntroCue);
  EXPECT_TRUE(Playing("26200"));
  // The cursor reaches the thumbnail while the intro is still speaking. The hint has to wait, and
  // it starts once the intro is over because the cursor is still there.
  MoveOnto("movie0");
  game_.RunFrames(3);
  EXPECT_TRUE(Playing("26200"));
  EXPECT_FALSE(Playing("26210"));
  ASSERT_TRUE(game_.RunUntil([&] { return Playing("26210"); }, 240));
  ASSERT_TRUE(game_.RunUntil([&] { return screen->GetHoverCue() == 0; }, 240));
  // The cursor has not moved since the hint ended, so a hint that repeated itself while hovering
  // would be heard in these frames.
  game_.RunFrames(20);
  EXPECT_FALSE(Playing("26210"));
  // Leaving and coming back speaks again; moving on cuts the hint short.
  game_.MoveMouse(400, 590);
  game_.RunFrames(2);
  MoveOnto("movie0");
  game_.RunFrames(2);
  EXPECT_TRUE(Playing("26210"));
  MoveOnto("turnfishBut");
  game_.RunFrames(2);
  EXPECT_FALSE(Playing("26210"));
  // Unlike the intro, a hint gives way at once: the cue of the new object replaces the one still
  // playing.
  EXPECT_TRUE(Playing("26310"));
  EXPECT_EQ(screen->GetHoverCue(), 26310);
  // A hidden object gives no hint.
  ASSERT_TRUE(game_.RunUntil([&] { return screen->GetHoverCue() == 0; }, 120));
  // The jelly game is not among the unlocked ones written above, so its question mark stands here
  // and the cue has to stay 0.
  MoveOnto("jellyQ");
  game_.RunFrames(3);
  EXPECT_EQ(screen->GetHoverCue(), 0);
}

TEST_F(ReplayScreenTest, EscapeAndTheExitButtonGoBackToSignIn) {
  ReplayScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetExitButton(), nullptr);
  ASSERT_TRUE(game_.ClickObject("exitbut"));
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 2);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  // Go back to the replay screen for a second round, so that the key is tried on its own after the
  // button.
  GetNodeManager().RequestNode(Node::kReplay);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 3; }, 5));
  game_.RunFrames(2);
  game_.PressKey("Escape");
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
}

TEST_F(ReplayScreenTest, EnteringStartsTheGamesOnAFreshStory) {
  // Starts on the test screen rather than on the replay screen, so that the story can be changed
  // before the replay screen is entered.
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(1);
  GetProgressState().tikiGameWon = 1;
  GetProgressState().thread = ProgressState::kTankThread;
  GetNodeManager().RequestNode(Node::kReplay);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 3; }, 5));
  // Entering clears both the won game and the thread, so a replayed game does not begin with the
  // state of the story played before.
  EXPECT_EQ(GetProgressState().tikiGameWon, 0);
  EXPECT_EQ(GetProgressState().thread, ProgressState::kNoThread);
}

}  // namespace
