// Music in the running game: queued cues, fades and loops on the game clock.
// The cues: TestMusicA 1.2 s, TestMusicB 0.9 s, TestMusicC 0.7 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/engine/Sound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/IGameApp.h"
#include "tools/gamedriver/GameDriver.h"

class MusicManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    game_.SetOption("streammusic", "0");
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(2);
  }

  MusicManager& Music() { return GetMusicManager(); }

  // With nothing playing this gives -1, which no expected volume matches, so the check fails
  // instead of following a null pointer.
  float Volume() { return Music().GetCurrent() ? Music().GetCurrent()->GetSound()->volume : -1.0f; }

  // Runs `ms` of frames, noting each change of cue.
  void RunNoting(int ms, std::vector<std::string>& cues) {
    // The game runs 60 frames a second: 1000 ms are 60 frames, and a part of a frame is dropped.
    const int frames = ms * 60 / 1000;
    for (int i = 0; i < frames; ++i) {
      game_.RunFrames(1);
      const std::string& cue = Music().GetCurrentCue();
      // Only a change from the last noted cue is added. Silence between cues is skipped and a
      // looping cue is noted once, but a cue that returns after another would be noted again.
      if (!cue.empty() && (cues.empty() || cues.back() != cue)) cues.push_back(cue);
    }
  }

  QelTest::GameDriver game_;
};

TEST_F(MusicManagerTest, TheOnlyCueStartsAtOnceAndLoopsOnChannel63) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kImmediate);
  ASSERT_NE(Music().GetCurrent(), nullptr);
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicA");
  EXPECT_EQ(Music().GetCurrent()->GetSound()->channel, MusicManager::kMusicChannel);
  EXPECT_EQ(Music().GetCurrent()->GetSound()->priority, MusicManager::kMusicPriority);
  GameSound* first = Music().GetCurrent();
  game_.RunFrames(150);  // 2.5 s: longer than the cue
  // The same sound object after more than two lengths of the cue shows that it loops by itself and
  // is not started anew.
  EXPECT_EQ(Music().GetCurrent(), first);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(Music().GetQueue().empty());
}

TEST_F(MusicManagerTest, ANewCueWaitsForTheFadeOfTheOld) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kImmediate);
  game_.RunFrames(6);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Play(MusicChange::kFade);
  EXPECT_TRUE(Music().IsFading());
  // The counts add up from the call of Play: 24 + 36 + 33 = 93 frames, or 1.55 s. The volume holds
  // at first, then falls, and the new cue begins at full volume.
  game_.RunFrames(24);  // 0.4 s: full volume still
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicA");
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
  game_.RunFrames(36);  // 1.0 s: half way down
  EXPECT_NEAR(Volume(), 0.5f, 0.05f);
  game_.RunFrames(33);  // 1.55 s: the next cue
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicB");
  EXPECT_FALSE(Music().IsFading());
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(MusicManagerTest, TheFadeHaltsWhileTheGameIsPaused) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kImmediate);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Play(MusicChange::kFade);
  game_.RunFrames(48);  // 0.8 s
  GetApp()->PauseGame();
  // These two seconds would finish the fade if they counted. Without them 48 + 48 frames make 1.6
  // s, just past the change of cue.
  game_.RunFrames(120);
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicA");
  EXPECT_TRUE(Music().IsFading());
  GetApp()->ResumeGame();
  game_.RunFrames(48);
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicB");
}

TEST_F(MusicManagerTest, QueuedCuesPlayOnceInTurnAndTheLastLoops) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Queue("TestMusicC", MusicQueue::kAppend);
  // From here A plays to 1.2 s, B to 2.1 s and C to 2.8 s, so the checks at 1, 2 and 3 s each find
  // a different cue.
  Music().Play(MusicChange::kImmediate);
  std::vector<std::string> cues = {Music().GetCurrentCue()};
  RunNoting(1000, cues);
  EXPECT_EQ(cues, (std::vector<std::string>{"TestMusicA"}));
  RunNoting(1000, cues);  // A ended after 1.2 s
  EXPECT_EQ(cues, (std::vector<std::string>{"TestMusicA", "TestMusicB"}));
  RunNoting(1000, cues);  // B ended after 0.9 s more
  EXPECT_EQ(cues, (std::vector<std::string>{"TestMusicA", "TestMusicB", "TestMusicC"}));
  GameSound* last = Music().GetCurrent();
  RunNoting(2000, cues);  // C (0.7 s) loops in the same sound
  // Still three entries: the queue does not go round to A again. As a loop is never noted, the
  // pointer check below is needed to show that C was not restarted.
  EXPECT_EQ(cues.size(), 3u);
  EXPECT_EQ(Music().GetCurrent(), last);
  EXPECT_TRUE(Music().GetQueue().empty());
}

TEST_F(MusicManagerTest, QueueingThePlayingCueLetsItGoOnAtFullVolume) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kImmediate);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Play(MusicChange::kFade);
  // 70 frames are about 1.17 s, well into the fade but before the change to B.
  game_.RunFrames(70);
  EXPECT_LT(Volume(), 1.0f);
  GameSound* playing = Music().GetCurrent();
  // Clearing the queue drops the waiting B, and the cue asked for is the one playing. Play then
  // calls off the fade and restores the volume instead of starting the cue again.
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kFade);
  EXPECT_FALSE(Music().IsFading());
  EXPECT_EQ(Music().GetCurrent(), playing);
  EXPECT_FLOAT_EQ(Volume(), 1.0f);
  EXPECT_TRUE(Music().GetQueue().empty());
}

TEST_F(MusicManagerTest, AMissingCueEndsAtOnceAndTheNextFollows) {
  Music().Queue("NoSuchMusic", MusicQueue::kClearFirst);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Play(MusicChange::kImmediate);
  // The missing cue must not block the queue: within three frames B is playing.
  game_.RunFrames(3);
  EXPECT_EQ(Music().GetCurrentCue(), "TestMusicB");
  // A missing last cue stays silent rather than being tried every frame.
  Music().Queue("NoSuchMusic", MusicQueue::kClearFirst);
  Music().Play(MusicChange::kImmediate);
  // Nothing follows the missing cue this time, and B was replaced at once, so silence is all that
  // remains.
  game_.RunFrames(5);
  EXPECT_EQ(Music().GetCurrent(), nullptr);
}

TEST_F(MusicManagerTest, StopSilencesAndEmptiesTheQueue) {
  Music().Queue("TestMusicA", MusicQueue::kClearFirst);
  Music().Queue("TestMusicB", MusicQueue::kAppend);
  Music().Play(MusicChange::kImmediate);
  Music().Stop();
  EXPECT_EQ(Music().GetCurrent(), nullptr);
  EXPECT_TRUE(Music().GetQueue().empty());
  // Two seconds are longer than either cue, so a B still waiting, or a loop of A, would show
  // itself here.
  game_.RunFrames(120);
  EXPECT_EQ(Music().GetCurrent(), nullptr);
}
