// The character animator in the test room: talking with mouth shapes, heads,
// paused lines, bobbing, blinking, and caption paging of the room's captions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QelSDK/src/scene/StaticText.h"
#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/dialogue/ClosedCaption.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

// Gives each test a newly started game that shows the test room, with captions switched on. Frames
// run at about 60 a second, so 15 frames are 250 ms; the frame counts below rest on that.
class CharacterAnimatorTest : public testing::Test {
 protected:
  // The order counts: the captions option is set before the game starts, and oceanCameFrom before
  // the room is built, so that both are in place when they can first be read.
  void SetUp() override {
    GetProgressState().Reset();
    game_.SetOption("ccon", "1");
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(2);
    GetProgressState().oceanCameFrom = 12;
    ASSERT_TRUE(game_.ShowNode(4, [] { return std::make_unique<QelTest::TestRoom>(); }));
    room_ = dynamic_cast<QelTest::TestRoom*>(GetNodeManager().GetNode());
    ASSERT_NE(room_, nullptr);
    game_.RunFrames(2);
  }

  // The sound for a cue, named after its number: cue 100 asks for "100" and "ZORB_100".
  LipSyncSound* Line(int cue) {
    return room_->GetLipSyncSound(std::to_string(cue), "ZORB_" + std::to_string(cue), cue);
  }

  QelTest::GameDriver game_;
  // Borrowed from the node manager; the tests must not delete it.
  QelTest::TestRoom* room_ = nullptr;
};

TEST_F(CharacterAnimatorTest, TalkingShowsTheHeadWithTheTracksMouths) {
  LipSyncSound* line = Line(100);
  ASSERT_TRUE(line->HasTrack());  // 20 codes, 40 ms apart: 0, 1, 2 ...
  room_->CharacterTalk(0, line, Mouth::kNormal);
  CharacterAnimator* tuli = room_->GetAnimator(0);
  EXPECT_EQ(tuli->GetState(), CharacterState::kTalking);
  EXPECT_EQ(tuli->GetBody()->GetSequence(), CharacterAnimator::kTalkingSequence);
  EXPECT_TRUE(tuli->GetHead()->IsShown());
  EXPECT_FALSE(tuli->GetBody()->IsEnabled());
  EXPECT_TRUE(line->IsPlaying());
  game_.RunFrames(15);  // 250 ms in: code 6
  // Read before one more frame runs, in which the track may move on. A frame is shorter than the
  // 40 ms between codes, so the head shows this code or the next one.
  const int expected = line->MouthShapeAt(line->GetSound()->GetPlayPositionMs());
  game_.RunFrames(1);
  EXPECT_GE(tuli->GetHead()->GetSequence(), expected);
  EXPECT_LE(tuli->GetHead()->GetSequence(), expected + 1);
  EXPECT_GT(tuli->GetHead()->GetSequence(), 0);
  // Nobody stops the line here: its end alone has to bring the character back to idle, hide the
  // head and enable the body again.
  ASSERT_TRUE(game_.RunUntil([&] { return tuli->GetState() == CharacterState::kIdle; }, 120));
  EXPECT_FALSE(tuli->GetHead()->IsShown());
  EXPECT_TRUE(tuli->GetBody()->IsEnabled());
}

TEST_F(CharacterAnimatorTest, EachMouthIsPlayedAgainEveryFrameItShows) {
  // The test head's mouths are single frames held for 100 ms. With the line
  // paused the track keeps one mouth; played anew every frame, it never
  // reaches its end.
  LipSyncSound* line = Line(100);
  room_->CharacterTalk(0, line, Mouth::kNormal);
  game_.RunFrames(3);
  line->Pause();
  SpriteObject* head = room_->GetAnimator(0)->GetHead();
  // Taken after the pause, when the track can no longer move on to another mouth. The 15 frames
  // that follow are more than twice the 100 ms a mouth is held, so one started just once would
  // have finished.
  const int mouth = head->GetSequence();
  game_.RunFrames(15);  // 250 ms
  EXPECT_EQ(head->GetSequence(), mouth);
  EXPECT_TRUE(head->IsSequencePlaying());
  line->Resume();
}

TEST_F(CharacterAnimatorTest, SwimmingLeavesTheHeadAsItIs) {
  // A character sent swimming while it talks keeps its head over the swim;
  // one that is idle shows none.
  CharacterAnimator* tuli = room_->GetAnimator(0);
  room_->CharacterTalk(0, Line(100), Mouth::kNormal);
  ASSERT_TRUE(tuli->GetHead()->IsShown());
  tuli->SwimIn(6);
  EXPECT_EQ(tuli->GetState(), CharacterState::kSwimmingIn);
  EXPECT_TRUE(tuli->GetHead()->IsShown());
  // Reaching idle hides the head, not the start of the swim.
  ASSERT_TRUE(game_.RunUntil([&] { return tuli->GetState() == CharacterState::kIdle; }, 120));
  EXPECT_FALSE(tuli->GetHead()->IsShown());

  // The head went away with the idle state, so the swim out needs a new line to bring it back.
  room_->CharacterTalk(0, Line(101), Mouth::kNormal);
  ASSERT_TRUE(tuli->GetHead()->IsShown());
  tuli->SwimOut(room_->GetExits().GetAt(0), SwimOutStart::kAtOnce);
  EXPECT_EQ(tuli->GetState(), CharacterState::kSwimmingOut);
  // The swim-out sequences lie one after another in the order of exit directions: direction 2
  // plays kSwimOutSequence + 2.
  EXPECT_EQ(tuli->GetBody()->GetSequence(),
            CharacterAnimator::kSwimOutSequence + room_->GetExits().GetAt(0)->direction);
  EXPECT_TRUE(tuli->GetHead()->IsShown());
}

TEST_F(CharacterAnimatorTest, TheAlternateMouthsNeedASpriteThatHasThem) {
  // The test head has 31 mouths only: the alternate set falls back to them.
  LipSyncSound* line = Line(101);
  room_->CharacterTalk(0, line, Mouth::kAlt);
  game_.RunFrames(10);
  // 31 mouths are sequences 0 to 30, so a jump to an alternate set beyond them would show here.
  EXPECT_LT(room_->GetAnimator(0)->GetHead()->GetSequence(), 31);
}

TEST_F(CharacterAnimatorTest, ACharacterWithoutAHeadNeverTalks) {
  LipSyncSound* line = Line(102);
  room_->CharacterTalk(1, line, Mouth::kNormal);
  // The request is turned down as a whole: no change of state, and the sound does not start
  // either.
  EXPECT_EQ(room_->GetAnimator(1)->GetState(), CharacterState::kIdle);
  EXPECT_FALSE(line->IsPlaying());
  room_->CharacterTalk(5, line, Mouth::kNormal);  // an empty slot does nothing
  EXPECT_FALSE(room_->IsCharacterTalking(5));
}

TEST_F(CharacterAnimatorTest, ALineStartedWhileTheGameIsPausedStartsPaused) {
  GetApp()->PauseGame();
  LipSyncSound* line = Line(100);
  room_->CharacterTalk(0, line, Mouth::kNormal);
  EXPECT_TRUE(line->IsPaused());
  // 60 frames are a second, longer than the 800 ms of this line's track (20 codes of 40 ms). Had
  // the line been running, the character would be idle by now.
  game_.RunFrames(60);
  EXPECT_TRUE(room_->IsCharacterTalking(0));
  GetApp()->ResumeGame();
  line->Resume();
  ASSERT_TRUE(game_.RunUntil([&] { return room_->IsCharacterIdle(0); }, 120));
}

TEST_F(CharacterAnimatorTest, TalkingToListeningAndBack) {
  LipSyncSound* line = Line(100);
  room_->CharacterTalk(0, line, Mouth::kNormal);
  // Stops the sound and leaves the character listening, a state it keeps here until CharacterIdle
  // is called.
  room_->CharacterStopTalking(0, AfterTalking::kListen);
  EXPECT_EQ(room_->GetAnimator(0)->GetState(), CharacterState::kListening);
  EXPECT_FALSE(line->IsPlaying());
  EXPECT_EQ(room_->GetAnimator(0)->GetBody()->GetSequence(), CharacterAnimator::kListeningSequence);
  room_->CharacterIdle(0);
  EXPECT_TRUE(room_->IsCharacterIdle(0));
}

TEST_F(CharacterAnimatorTest, BobbingClimbsByOneThenSwingsByHalves) {
  CharacterAnimator* tuli = room_->GetAnimator(0);
  ASSERT_TRUE(tuli->IsBobbing());
  // Its start value is a multiple of 0.225 below 2.25.
  const float start = tuli->GetBobOffset();
  float previous = start;
  bool turned = false;
  for (int i = 0; i < 40; ++i) {
    // 7 frames are about 117 ms: more than one bob's 100 ms but less than two. With two bobs in a
    // round, the half steps would add up to 1 or cancel out to 0.
    game_.RunFrames(7);  // > 100 ms: one bob each time
    const float now = tuli->GetBobOffset();
    const float step = now - previous;
    // Full steps are accepted only until the first other step. From then on each step must be a
    // half, up or down, and the limits of 2.75 apply.
    if (!turned && std::fabs(step - 1.0f) < 1e-4f) {
      previous = now;
      continue;
    }
    turned = true;
    EXPECT_NEAR(std::fabs(step), 0.5f, 1e-4f) << i;
    EXPECT_LE(now, 2.75f + 1e-4f);
    EXPECT_GE(now, -2.75f - 1e-4f);
    previous = now;
  }
  // Without this, an offset that climbed by one for all 40 rounds would pass, as the loop skips
  // such steps.
  EXPECT_TRUE(turned);
  // Lusa does not bob.
  EXPECT_FLOAT_EQ(room_->GetAnimator(1)->GetBobOffset(), 0.0f);
}

TEST_F(CharacterAnimatorTest, IdleCharactersBlinkOrLookBoredNowAndThen) {
  bool blinked = false;
  bool bored = false;
  // At most 900 frames, about 15 seconds, and fewer once both were seen. Looking after each single
  // frame keeps a short sequence from slipping by.
  for (int i = 0; i < 900 && !(blinked && bored); ++i) {
    game_.RunFrames(1);
    const int sequence = room_->GetAnimator(1)->GetBody()->GetSequence();
    blinked = blinked || sequence == CharacterAnimator::kBlinkSequence;
    bored = bored || sequence == CharacterAnimator::kBoredSequence;
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(bored);
  // Blinking and looking bored are body sequences within the idle state, not states of their own.
  EXPECT_TRUE(room_->IsCharacterIdle(1));
}

TEST_F(CharacterAnimatorTest, LongCaptionsPageThroughTheSoundsLength) {
  ClosedCaption* captions = room_->GetCaptions();
  ASSERT_NE(captions, nullptr);
  std::string text = "900 Tuli";
  for (int i = 0; i < 40; ++i) text += " a long caption that needs several pages";
  // The 40 repeats make one line of about 1600 characters. The span covers just the text, without
  // a terminating zero, and `text` has to live through the call.
  captions->LoadFromMemory(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  captions->Show(900, 6000);
  const int pages = captions->GetPageCount();
  ASSERT_GE(pages, 2);
  // Whole milliseconds, rounded down: 7 pages would get 857 each.
  EXPECT_EQ(captions->GetPageTime(), 6000 / pages);
  // Each page stays up for its share plus half a second (changes come on the
  // first frame after that, so a frame more at most).
  const int share = 6000 / pages + 500;
  int changedAt = GetGameClock()->GetTime();
  int lastPage = 1;
  // 800 frames are about 13.3 seconds, enough for 14 pages at 6000 ms plus 500 ms a page. With
  // more pages the loop would stop before the last one ends.
  for (int i = 0; i < 800 && captions->IsShowing(); ++i) {
    game_.RunFrames(1);
    // The last page ends by hiding the caption, not by a new page number, so that counts as a
    // change too. lastPage then keeps the final page for the check below.
    const bool ended = !captions->IsShowing();
    if (ended || captions->GetPage() != lastPage) {
      const int now = GetGameClock()->GetTime();
      EXPECT_GE(now - changedAt, share) << lastPage;
      // 20 ms allows for one frame of about 17 ms.
      EXPECT_LE(now - changedAt, share + 20) << lastPage;
      changedAt = now;
      if (!ended) lastPage = captions->GetPage();
    }
  }
  EXPECT_EQ(lastPage, pages);
  EXPECT_FALSE(room_->GetCaptionText()->IsShown());
}

TEST_F(CharacterAnimatorTest, EightBitAndWideCaptionFilesAnswerTogether) {
  // Loaded on top of the captions the room already has: id 200 then answers as wide text and id
  // 101 as 8-bit text.
  ASSERT_TRUE(room_->LoadCaptions("TestRoomWideCC"));
  ClosedCaption* captions = room_->GetCaptions();
  captions->Show(200, 1000);
  EXPECT_EQ(room_->GetCaptionText()->GetWideText(), u"A wide caption line.");
  captions->Show(101, 1000);
  EXPECT_EQ(room_->GetCaptionText()->GetText(), "First line of the first wording.");
  // The caption of 101 is still up at this point, so an unknown id has to take it down rather than
  // leave it.
  captions->Show(4711, 1000);  // unknown: hidden
  EXPECT_FALSE(room_->GetCaptionText()->IsShown());
}
