// Movies in the running game: a story movie plays to its end while the game
// waits, its events reach the room after the script has set its state, and a
// movie that cannot be played never leaves a room waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QelSDK/src/scene/SceneWorld.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

class MoviePlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The progress state is shared by the whole process, so it is cleared before the game starts,
    // lest a test see what an earlier one left.
    GetProgressState().Reset();
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(2);
    GetProgressState().oceanCameFrom = 12;  // no entrance: the characters stand
    // The test room takes the place of node 4's own room. It belongs to the game, and room_ only
    // points to it; the cast gives null if another node is showing.
    ASSERT_TRUE(game_.ShowNode(4, [] { return std::make_unique<QelTest::TestRoom>(); }));
    room_ = dynamic_cast<QelTest::TestRoom*>(GetNodeManager().GetNode());
    ASSERT_NE(room_, nullptr);
    game_.RunFrames(3);
    // Calls noted while the room was entered are dropped, so each test sees just its own.
    room_->calls.clear();
  }

  std::vector<std::string> MovieCalls() const {
    std::vector<std::string> calls;
    // Finding "movie" at position 0 means the call starts with it; the order of the calls is kept.
    std::copy_if(room_->calls.begin(), room_->calls.end(), std::back_inserter(calls),
                 [](const std::string& call) { return call.rfind("movie", 0) == 0; });
    return calls;
  }

  // Limits rather than an exact colour leave room for small changes in decoding: 0xC83214 (200,
  // 50, 20) counts as red.
  static bool Reddish(uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return r > 150 && g < 80 && b < 80;
  }

  QelTest::GameDriver game_;
  QelTest::TestRoom* room_ = nullptr;
};

TEST_F(MoviePlayerTest, AStoryMoviePlaysToItsEndWhileTheGameWaits) {
  GetMusicManager().Queue("TestMusicA", MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kImmediate);
  game_.RunFrames(2);
  const int gameTime = GetGameClock()->GetTime();

  room_->PlayStoryMovie(0);  // "StartGame": 6 frames at 10 per second
  EXPECT_TRUE(GetReplayProgress().IsMovieSeen(0));
  EXPECT_TRUE(GetMoviePlayer().IsPlaying());
  EXPECT_TRUE(GetApp()->IsPaused());
  EXPECT_TRUE(MovieCalls().empty());  // the script sets its state first
  // Set after the movie was asked for, yet the start event below carries @5: events wait for the
  // next frame, so the room handles them in its new state.
  room_->state = 5;

  game_.RunFrames(1);
  EXPECT_EQ(MovieCalls(), (std::vector<std::string>{"movie start StartGame @5"}));
  EXPECT_FALSE(room_->GetWorld()->IsShown());
  EXPECT_EQ(GetMusicManager().GetCurrent(), nullptr);  // the node stopped the music
  game_.RunFrames(1);
  EXPECT_TRUE(Reddish(game_.BackBufferRgb(400, 280))) << std::hex << game_.BackBufferRgb(400, 280);
  // This reading is thrown away, so that the next one covers only the six frames in between.
  game_.TakeSoundPeak();
  game_.RunFrames(6);
  EXPECT_GT(game_.TakeSoundPeak(), 1000);  // the movie's sound plays through the mixer

  // The movie lasts 0.6 s; 120 frames are 2 s, enough for it to end but still a limit if it never
  // does.
  ASSERT_TRUE(game_.RunUntil([&] { return MovieCalls().size() == 2; }, 120));
  EXPECT_EQ(MovieCalls()[1], "movie end StartGame @5");
  EXPECT_FALSE(GetMoviePlayer().HasMovie());
  EXPECT_FALSE(GetApp()->IsPaused());
  EXPECT_TRUE(room_->GetWorld()->IsShown());
  // Compared with the time taken before the movie, so neither its start nor its end may let game
  // time slip on.
  EXPECT_EQ(GetGameClock()->GetTime(), gameTime);  // game time stood still
  game_.RunFrames(2);
  EXPECT_GT(GetGameClock()->GetTime(), gameTime);
}

TEST_F(MoviePlayerTest, AMovieThatCannotPlayStillStartsAndEndsAfterTheScriptStep) {
  // Both names must take the same path: a log line, no pause, and both events in the next frame. A
  // room that waits for the end event would otherwise hang.
  for (const char* name : {"NoSuchMovie", "Damaged"}) {
    room_->calls.clear();
    QelTest::LogCapture log;
    GetMoviePlayer().Play(name);
    EXPECT_TRUE(log.Contains(std::string("Unable to play movie '") + name + "'"));
    EXPECT_FALSE(GetApp()->IsPaused());
    EXPECT_FALSE(GetMoviePlayer().HasMovie());
    // Even a failed movie holds its events back, so that the state 9 set next is the one they
    // meet.
    EXPECT_TRUE(MovieCalls().empty());
    room_->state = 9;
    game_.RunFrames(1);
    const std::string movie = name;
    EXPECT_EQ(MovieCalls(), (std::vector<std::string>{"movie start " + movie + " @9", "movie end " + movie + " @9"}));
    EXPECT_TRUE(room_->GetWorld()->IsShown());
    EXPECT_FALSE(GetApp()->IsPaused());
  }
}

TEST_F(MoviePlayerTest, AKeyStopsTheMovie) {
  GetMoviePlayer().Play("TestMovie");
  game_.RunFrames(2);
  ASSERT_TRUE(GetMoviePlayer().IsPlaying());
  game_.PressKey("a");
  EXPECT_FALSE(GetMoviePlayer().HasMovie());
  // No state was set here, so the event carries the room's 0. The key press itself brings the end,
  // without a further frame run by the test.
  EXPECT_EQ(MovieCalls().back(), "movie end TestMovie @0");
  EXPECT_FALSE(GetApp()->IsPaused());
}

TEST_F(MoviePlayerTest, StoppingWithoutAMovieChangesNothing) {
  // With no movie there is nothing to end, so no end event may reach the room.
  GetMoviePlayer().Stop();
  game_.RunFrames(2);
  EXPECT_TRUE(MovieCalls().empty());
  EXPECT_FALSE(GetApp()->IsPaused());
}

TEST_F(MoviePlayerTest, AMovieStartedWhileAnotherPlaysEndsTheFirst) {
  GetMoviePlayer().Play("TestMovie");
  game_.RunFrames(2);
  GetMoviePlayer().Play("StartGame");
  game_.RunFrames(1);
  // The first movie's end comes before the second's start, so a room never has two movies open at
  // once.
  EXPECT_EQ(MovieCalls(), (std::vector<std::string>{"movie start TestMovie @0", "movie end TestMovie @0",
                                                    "movie start StartGame @0"}));
  // The end of the first movie must not resume the game, as the second still needs it paused.
  EXPECT_TRUE(GetApp()->IsPaused());
}
