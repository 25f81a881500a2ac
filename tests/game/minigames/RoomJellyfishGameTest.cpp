// The jellyfish hopping game (node 25) on the generated data: the routes of
// the data, the follower's demonstration, the player's clicks (reach, the
// same jellyfish twice, the queue's size), stings, the levels and the ends
// of a game in story and replay mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/jellyfish/JFGameField.h"
#include "game/minigames/jellyfish/JFGameRouteTable.h"
#include "game/minigames/jellyfish/RoomJellyfishGame.h"
#include "game/saves/SaveGameLayout.h"
#include "game/screens/TestNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Plays the hopping game through a GameDriver and checks what the room reports after clicks, keys
// and frames. Enter puts the game on the node it is reached from, writes the stored progress and
// asks for the room. The room then moves through its states frame by frame, so a test waits for a
// state before it acts. PlayScreen makes the clicks of one screen and waits for its end, and tests
// that need a whole game chain it four times. The last tests leave the room out and check the
// route table and the hop sequences on their own.
constexpr int kMaxFrames = 3000;
// A wait of kMaxFrames frames at this step covers 3000 * 40 ms, which is two minutes of game time.
// A wait that runs out returns false, so a stuck game fails the test and does not hang it.
constexpr double kJellyfishStepMs = 40.0;

using Route = JFGameRouteTable::Route;

// GoogleTest builds a new fixture for each test, so no test sees the driver of another. A test
// that enters the room more than once must call game_.Stop() between the rounds, because Enter
// starts the game again.
class RoomJellyfishGameTest : public testing::Test {
 protected:
  // The game entered from the jellyfish field (story) or the replay screen.
  RoomJellyfishGame* Enter(int level, bool replay = false, bool won = false) {
    // Whole games take many hops: coarser frames keep them short.
    game_.SetStepMs(kJellyfishStepMs);
    if (!game_.Start("test")) return nullptr;
    // The node shown before the room decides the mode: coming from kReplay the room reports replay
    // mode, coming from kJellyfish it plays the story.
    if (!game_.ShowNode(replay ? Node::kReplay : Node::kJellyfish, [] { return std::make_unique<TestNode>(); })) {
      return nullptr;
    }
    // The reset has to come before the fields are written, or it would wipe the level and the won
    // flag. The fields in turn must be in place before the node is requested, because the room
    // takes its level from them on entry.
    SaveGameLayout::ResetGameState();
    ProgressState& progress = GetProgressState();
    progress.thread = ProgressState::kOceanThread;
    progress.jellyfishGameLevel = level;
    progress.jellyfishGameWon = won ? 1 : 0;
    GetNodeManager().RequestNode(Node::kJellyfishGame);
    // RequestNode only asks for the change; the frames carry it out. If the room is still not the
    // current node after them, Room() gives null and the caller's ASSERT_NE prints the driver's
    // failure text.
    game_.RunFrames(2);
    return Room();
  }
  // The cast gives null when the current node is of another class, as after a win or an exit.
  // Conditions that run while nodes change therefore test Room() before they use it.
  static RoomJellyfishGame* Room() { return dynamic_cast<RoomJellyfishGame*>(GetNodeManager().GetNode()); }

  // The condition fetches the room anew in each frame and keeps no pointer, so it stays valid when
  // the node is replaced during the wait. A state that has already passed is not seen; waits must
  // follow the order in which the room goes through its states.
  bool RunUntilState(int state, int frames = kMaxFrames) {
    return game_.RunUntil([state] { return Room() && Room()->GetState() == state; }, frames);
  }

  // The jellyfish a fish stands on, or -1.
  static int StandingOn(RoomJellyfishGame* room, int fish) {
    // The coordinates are compared exactly, with no tolerance. A fish in the middle of a hop
    // matches no jellyfish and gives -1, so call this in states where the fish has landed.
    const GenericObject* body = room->GetFish(fish);
    for (int i = 0; i < JFGameField::kCount; ++i) {
      if (body->GetX() == JFGameField::X(i) && body->GetY() == JFGameField::Y(i)) return i;
    }
    return -1;
  }

  // Calls the room's handler directly, so neither the circle test nor the place on the screen
  // plays a part. Reach, repetition and queue size are still judged by the room.
  static void Click(RoomJellyfishGame* room, int index) { room->OnObjectClicked(room->GetJellyfish(index)); }

  // Clicks the current route's hops in the player's turn, then waits until
  // the screen is done.
  void PlayScreen(RoomJellyfishGame* room) {
    ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kPlayerTurn));
    const Route& route = room->GetRoute();
    // EntryCount is also the index of the last entry. At level 3 it is 8: entry 0 is the start,
    // entries 1 to 7 are clicked, and entry 8 is the rest jellyfish at the far side, which the
    // player does not click. The clicks are made in one go and queue up while the leader is still
    // at the start.
    const int hops = JFGameRouteTable::EntryCount(route);
    for (int i = 1; i < hops; ++i) Click(room, route[static_cast<size_t>(i)]);
    ASSERT_EQ(room->GetQueueCount(), hops - 1);
    const int screen = room->GetScreen();
    // The last screen may end by leaving the node, so either change counts. Room() != room has to
    // stand first: once it is true, the short circuit keeps the old pointer from being used. A
    // failed ASSERT here ends only PlayScreen, and the calling test runs on.
    ASSERT_TRUE(game_.RunUntil([&] { return Room() != room || room->GetScreen() != screen; }, kMaxFrames));
  }

  QelTest::GameDriver game_;
};

TEST_F(RoomJellyfishGameTest, TheRoutesOfTheDataCanAllBeFinished) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  const JFGameRouteTable& routes = room->GetRoutes();
  // Uses the 260 pixel limit of the click test. Columns lie 160 apart and rows 180, with even
  // columns 80 lower, so neighbours are about 179 to 189 apart. Skipping a column is 320 and
  // cannot be reached.
  auto distance = [](int a, int b) {
    return std::hypot(JFGameField::X(a) - JFGameField::X(b), JFGameField::Y(a) - JFGameField::Y(b));
  };
  for (int level = 0; level < JFGameRouteTable::kLevels; ++level) {
    EXPECT_GE(routes.VariantCount(level), 1) << "level " << level;
    if (level >= 7) {
      EXPECT_LT(routes.VariantCount(level), JFGameRouteTable::kVariants) << "level " << level;
    }
    for (int variant = 0; variant < JFGameRouteTable::kVariants; ++variant) {
      // Some variants have no route, from level 7 on in any case, so a variant number has to be
      // checked with Exists before its route is read.
      if (!routes.Exists(level, variant)) continue;
      int start = 0;
      for (int screen = 0; screen < JFGameRouteTable::kScreens; ++screen) {
        SCOPED_TRACE("level " + std::to_string(level) + " variant " + std::to_string(variant) + " screen " +
                     std::to_string(screen));
        const Route& route = routes.Get(level, variant, screen);
        const int hops = JFGameRouteTable::EntryCount(route);
        // The screens of a variant form a chain: a screen starts on the jellyfish where the one
        // before it ended. The first starts on jellyfish 0, and start is carried on at the end of
        // the loop body.
        EXPECT_EQ(route[0], start);
        EXPECT_EQ(hops - 1, level + 4);
        // Both fish can take the first hop: the route's rest jellyfish and the one below.
        EXPECT_LT(distance(route[0] + 1, route[1]), 260.0);
        for (int i = 1; i <= hops; ++i) {
          const int at = route[static_cast<size_t>(i)];
          const double d = distance(route[static_cast<size_t>(i - 1)], at);
          EXPECT_GT(d, 0.0);
          EXPECT_LT(d, 260.0) << "hop " << i;
          // An index is column * 3 + row. Screen 0 has its clickable jellyfish in columns 1 to 4,
          // indexes 3 to 14, and ends in rest column 5; screen 1 uses columns 6 to 9 and ends in
          // column 10.
          const int column = at / 3;
          if (i < hops) {
            EXPECT_GT(column, 5 * screen);
            EXPECT_LT(column, 5 * screen + 5);
          } else {
            EXPECT_EQ(column, 5 * screen + 5);
            // The end may not be in the bottom row, because the next screen also needs the
            // jellyfish one row below it, index + 1. From row 2 that index would already belong to
            // the next column.
            EXPECT_LE(at % 3, 1);
          }
        }
        start = route[static_cast<size_t>(hops)];
      }
    }
  }
  EXPECT_EQ(routes.Check(), "");
}

TEST_F(RoomJellyfishGameTest, TheFieldIsLaidOutInColumnsAndRestColumns) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  struct Place {
    int index;
    float x;
    float y;
    bool rest;
  };
  // The places follow from the index. Jellyfish 17 is column 5, row 2: x is -119 + 5 * 160 = 681
  // and y is -101 + 2 * 180 = 259. Even columns start at -21 instead of -101, so 62 (column 20,
  // row 2) lies at 339. GetJellyfish also returns those that are not in the node yet.
  for (const Place& p : {Place{0, -119, -21, true}, Place{4, 41, 79, false}, Place{17, 681, 259, true},
                         Place{62, 3081, 339, true}, Place{21, 1001, -101, false}}) {
    JFGameJellyfish* jelly = room->GetJellyfish(p.index);
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->GetName(), "Jellyfish" + std::to_string(p.index));
    EXPECT_EQ(jelly->GetX(), p.x);
    EXPECT_EQ(jelly->GetY(), p.y);
    EXPECT_EQ(jelly->GetJellySize() == JFGameJellyfish::kRest, p.rest);
  }
  // Only rest column 0, screen 0 and rest column 5 are in the node.
  EXPECT_NE(game_.FindObject("Jellyfish17"), nullptr);
  EXPECT_EQ(game_.FindObject("Jellyfish18"), nullptr);
}

TEST_F(RoomJellyfishGameTest, AClickCountsOnlyInsideTheCircleOfItsSize) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  // The largest inside offset along x for each size: 110 (big), 93 (medium), 80 (small).
  for (int i = 3; i < 15; ++i) {
    JFGameJellyfish* jelly = room->GetJellyfish(i);
    // The circle is tested in screen coordinates, so its middle is found from the screen position
    // and not from GetX and GetY.
    const Qel::Point at = jelly->GetScreenPosition();
    const int inside = jelly->IsBig() ? 109 : jelly->GetJellySize() == JFGameJellyfish::kMedium ? 93 : 80;
    const int cx = at.x + JFGameJellyfish::kMiddleX;
    const int cy = at.y + JFGameJellyfish::kMiddleY;
    EXPECT_TRUE(jelly->InCircle(cx + inside, cy)) << i;
    EXPECT_FALSE(jelly->InCircle(cx + inside + 1, cy)) << i;
    // Tells a circle from a box: for a small jellyfish the point 80 right and 80 down is about 113
    // from the middle, so it must miss although each offset alone would be inside.
    EXPECT_FALSE(jelly->InCircle(cx + inside, cy + inside)) << i;
  }
}

TEST_F(RoomJellyfishGameTest, AtLevelZeroTheIntroPlaysAndSpaceEndsIt) {
  RoomJellyfishGame* room = Enter(0);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  EXPECT_EQ(room->GetState(), RoomJellyfishGame::kIntro);
  EXPECT_TRUE(room->IsFirstVisit());
  EXPECT_EQ(room->GetSpeechCue(), 14850);
  EXPECT_FALSE(game_.IsObjectVisible("replaybut"));
  game_.PressKey("Space");
  // The state is read after one more frame, so the test holds the skip to taking effect at once
  // and not after the rest of the speech.
  game_.RunFrames(1);
  EXPECT_EQ(room->GetState(), RoomJellyfishGame::kAboutToShow);
}

TEST_F(RoomJellyfishGameTest, AtAHigherLevelTheFollowerShowsTheWayAtOnce) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  EXPECT_NE(room->GetState(), RoomJellyfishGame::kIntro);
  EXPECT_EQ(room->GetLevel(), 3);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kShowing, 200));
  EXPECT_EQ(room->GetFollower(), RoomJellyfishGame::kLusa);
  // The line spoken may be any of three cues in a row, so the test checks a range and not one
  // number.
  EXPECT_GE(room->GetSpeechCue(), 14994);
  EXPECT_LE(room->GetSpeechCue(), 14996);
}

TEST_F(RoomJellyfishGameTest, AfterTheDemonstrationBothFishStandOnRestJellyfish) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  const Route& route = room->GetRoute();
  // The route's clickable jellyfish light up as the follower lands on them.
  ASSERT_TRUE(game_.RunUntil([&] { return room->GetFollowerPosition() >= 2; }, kMaxFrames));
  EXPECT_EQ(room->GetJellyfish(route[1])->GetSequence(), JFGameJellyfish::kLitSequence);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kPlayerTurn));
  const int end = route[static_cast<size_t>(JFGameRouteTable::EntryCount(route))];
  // Belvan leads from the rest jellyfish below the route's start; Lusa waits
  // on the far one, where the roles swap.
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kBelvan), 1);
  // The two fish wait at opposite ends of the screen: Belvan on 1, which is start 0 plus one row,
  // and Lusa on the route's last entry.
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kLusa), end);
  EXPECT_TRUE(JFGameField::IsRest(end));
  EXPECT_TRUE(room->GetFish(RoomJellyfishGame::kBelvan)->IsEnabled());
  EXPECT_TRUE(room->GetJellyfish(5)->IsEnabled());
}

TEST_F(RoomJellyfishGameTest, AJellyfish260PixelsAwayIsTooFarAnd259IsQueued) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kPlayerTurn));
  const int target = 7;
  // With an empty queue the reach is measured from where the leader stands. The leader is placed
  // at the target's own height, so the distance is just the x offset: 260 is refused with one of
  // three spoken lines, and 259 is queued.
  GenericObject* leader = room->GetFish(room->GetLeader());
  leader->SetPosition(JFGameField::X(target) - 260.0f, JFGameField::Y(target));
  Click(room, target);
  EXPECT_EQ(room->GetQueueCount(), 0);
  const std::set<int> tooFar = {15090, 15100, 15110};
  EXPECT_TRUE(tooFar.count(room->GetSpeechCue())) << room->GetSpeechCue();
  leader->SetPosition(JFGameField::X(target) - 259.0f, JFGameField::Y(target));
  Click(room, target);
  ASSERT_EQ(room->GetQueueCount(), 1);
  EXPECT_EQ(room->GetQueued(0), target);
  EXPECT_EQ(room->GetJellyfish(target)->GetSequence(), JFGameJellyfish::kLitSequence);
}

TEST_F(RoomJellyfishGameTest, TheSameJellyfishAgainIsIgnoredAndTheQueueHoldsLevelPlusFour) {
  RoomJellyfishGame* room = Enter(1);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  game_.PressKey("Space");
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kPlayerTurn));
  const int a = room->GetRoute()[1];
  int b = -1;
  // Looks for a jellyfish of screen 0 within reach of a. Clicking a and b in turn then breaks
  // neither the reach rule nor the rule about repeats, so the queue's size is the one thing left
  // that can refuse a click.
  for (int i = 3; i < 15 && b < 0; ++i) {
    if (JFGameField::InReach(a, i)) b = i;
  }
  ASSERT_GE(b, 0);
  Click(room, a);
  Click(room, a);
  EXPECT_EQ(room->GetQueueCount(), 1);
  // Level 1: five hops; the sixth click is ignored without a word.
  for (int i = 0; i < 4; ++i) Click(room, i % 2 == 0 ? b : a);
  // The queue now holds a, b, a, b, a. The next click on b would be a proper hop from a, and the
  // unchanged cue shows that its refusal is silent.
  ASSERT_EQ(room->GetQueueCount(), 5);
  const int cue = room->GetSpeechCue();
  Click(room, b);
  EXPECT_EQ(room->GetQueueCount(), 5);
  EXPECT_EQ(room->GetSpeechCue(), cue);
}

TEST_F(RoomJellyfishGameTest, AStingWalksTheLeaderBackAndTheFollowerShowsTheWayAgain) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kPlayerTurn));
  const Route& route = room->GetRoute();
  int wrong = -1;
  // The wrong jellyfish must be in reach of route[1], or the click would be refused and not
  // queued, and must differ from route[2], or there would be no sting.
  for (int i = 3; i < 15 && wrong < 0; ++i) {
    if (JFGameField::InReach(route[1], i) && i != route[2]) wrong = i;
  }
  ASSERT_GE(wrong, 0);
  Click(room, route[1]);
  Click(room, wrong);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kStung));
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kBelvan), wrong);
  // Position 2 counts the wrong hop too: the leader lands on the jellyfish first and is stung
  // there. The other jellyfish take no clicks meanwhile.
  EXPECT_EQ(room->GetLeaderPosition(), 2);
  const std::set<int> stung = {15150, 15170, 15190};
  EXPECT_TRUE(stung.count(room->GetSpeechCue())) << room->GetSpeechCue();
  EXPECT_FALSE(room->GetJellyfish(route[2])->IsEnabled());
  // The sting image of the jellyfish's size stands on it.
  const JFGameJellyfish* jelly = room->GetJellyfish(wrong);
  const char* zap = jelly->IsBig()                                      ? "zaplarge"
                    : jelly->GetJellySize() == JFGameJellyfish::kMedium ? "zapmed"
                                                                        : "zapsmall";
  GenericObject* image = game_.FindObject(zap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetX(), jelly->GetX());
  // One above the jellyfish's Z, so the image is drawn over it.
  EXPECT_EQ(image->GetZ(), jelly->GetZ() + 1);
  // Back over every queued jellyfish to the start.
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kWalkingBack));
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kFollowerSwimsBack));
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kBelvan), 1);
  // He idles there (on a rest jellyfish: 7), not on the sequence before it.
  EXPECT_EQ(room->GetFish(RoomJellyfishGame::kBelvan)->GetSequence(), 7);
  // Queue and position must both be back at 0 before the next try, or the new clicks would be
  // added to the old hops.
  EXPECT_EQ(room->GetQueueCount(), 0);
  EXPECT_EQ(room->GetLeaderPosition(), 0);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kAboutToShow));
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kLusa), 0);
  // And the player may try again.
  PlayScreen(room);
  EXPECT_EQ(room->GetScreen(), 1);
}

TEST_F(RoomJellyfishGameTest, AScreenScrollsOnAndTheFishSwapRoles) {
  RoomJellyfishGame* room = Enter(3);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  PlayScreen(room);
  EXPECT_EQ(room->GetState(), RoomJellyfishGame::kScrolling);
  // The roles have already changed when the scroll begins. Jellyfish 32, in column 10, belongs to
  // the next screen's far rest column and has to be in the node before it comes into view.
  EXPECT_EQ(room->GetLeader(), RoomJellyfishGame::kLusa);
  EXPECT_NE(game_.FindObject("Jellyfish32"), nullptr);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kAboutToShow));
  // One screen is five columns of 160 pixels, 800 in all. The background and the exit button move
  // by the same amount and so keep their places on the screen, while jellyfish 3 of the old screen
  // is taken out of the node.
  EXPECT_EQ(room->GetScrollOffset().x, 800);
  EXPECT_EQ(game_.FindObject("Jellyfish3"), nullptr);
  EXPECT_EQ(game_.FindObject("bg0")->GetX(), 800.0f);
  EXPECT_EQ(game_.FindObject("exitbut")->GetX(), 810.0f);
  // Lusa leads from where she waited; Belvan stands one row below.
  const int start = room->GetRoute()[0];
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kLusa), start);
  EXPECT_EQ(StandingOn(room, RoomJellyfishGame::kBelvan), start + 1);
}

TEST_F(RoomJellyfishGameTest, TheFirstStoryWinGoesOnToTheTurtles) {
  RoomJellyfishGame* room = Enter(0);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  game_.PressKey("Space");
  for (int screen = 0; screen < 4; ++screen) PlayScreen(room);
  // Only 10 frames are allowed: the first win leaves without the closing lines, which the test of
  // a later win gives 200 frames to finish after kClosing4.
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetRequestedId() == 26; }, 10));
  const ProgressState& progress = GetProgressState();
  EXPECT_EQ(progress.jellyfishGameWon, 1);
  EXPECT_EQ(progress.jellyfishGameCompleted, 1);
  EXPECT_EQ(progress.jellyfishGameLevel, 1);
  EXPECT_EQ(progress.oceanCameFrom, Node::kJellyfishGame);
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kJellyfishHopping));
}

TEST_F(RoomJellyfishGameTest, AfterLevelElevenComesSevenAndALaterWinPlaysTheClosingLines) {
  RoomJellyfishGame* room = Enter(11, false, true);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  for (int screen = 0; screen < 4; ++screen) PlayScreen(room);
  // The level moves on as soon as the last screen is done, before the closing lines. After 11 the
  // table starts over at 7 and not at 0, and the stored progress gets the same number.
  EXPECT_EQ(room->GetLevel(), 7);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kClosing1));
  EXPECT_EQ(room->GetSpeechCue(), 15290);
  EXPECT_EQ(GetProgressState().jellyfishGameLevel, 7);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kClosing4));
  EXPECT_EQ(room->GetSpeechCue(), 15320);
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetRequestedId() == 26; }, 200));
}

TEST_F(RoomJellyfishGameTest, InReplayModeAWinStartsTheNextLevel) {
  RoomJellyfishGame* room = Enter(0, true);
  ASSERT_NE(room, nullptr) << game_.GetFailure();
  ASSERT_TRUE(room->IsReplayMode());
  EXPECT_FALSE(game_.IsObjectVisible("exitbut"));
  EXPECT_TRUE(game_.IsObjectVisible("replaybut"));
  ASSERT_NE(room->GetLevelDisplay(), nullptr);
  // The display counts from 1 while levels count from 0, so level 0 shows as 1 and level 1 as 2.
  EXPECT_EQ(room->GetLevelDisplay()->GetValue(), 1);
  game_.PressKey("Space");
  for (int screen = 0; screen < 4; ++screen) PlayScreen(room);
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kClosing1));
  // The closing lines, then a pause and the next level, Lusa leading.
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kReplayPause));
  EXPECT_EQ(room->GetLevel(), 1);
  EXPECT_EQ(room->GetLevelDisplay()->GetValue(), 2);
  EXPECT_EQ(room->GetScreen(), 0);
  EXPECT_EQ(room->GetLeader(), RoomJellyfishGame::kLusa);
  EXPECT_EQ(room->GetScrollOffset().x, 0);
  // A replay win must leave the story alone: neither the won flag nor the unlocked games may
  // change, although the room's own level does.
  EXPECT_EQ(GetProgressState().jellyfishGameWon, 0);
  EXPECT_FALSE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kJellyfishHopping));
  ASSERT_TRUE(RunUntilState(RoomJellyfishGame::kAboutToShow));
  PlayScreen(room);
  EXPECT_EQ(room->GetScreen(), 1);
  game_.PressKey("Escape");
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kReplay; }, 10));
}

TEST_F(RoomJellyfishGameTest, EscapeAndTheExitButtonLeadBackToTheField) {
  for (const bool byKey : {true, false}) {
    RoomJellyfishGame* room = Enter(3);
    ASSERT_NE(room, nullptr) << game_.GetFailure();
    EXPECT_EQ(GetProgressState().jellyfishGameCompleted, 0);
    if (byKey) {
      game_.PressKey("Escape");
    } else {
      ASSERT_TRUE(game_.ClickObject("exitbut"));
    }
    EXPECT_EQ(GetNodeManager().GetRequestedId(), Node::kJellyfish);
    EXPECT_EQ(GetProgressState().oceanCameFrom, Node::kJellyfishGame);
    // Ends this round's game so that the next Enter can start a new one.
    game_.Stop();
  }
}

TEST_F(RoomJellyfishGameTest, AStoredLevelOutsideTheTableIsBroughtIntoIt) {
  for (const int stored : {-3, 12, 4000}) {
    RoomJellyfishGame* room = Enter(stored);
    ASSERT_NE(room, nullptr) << game_.GetFailure();
    // A level below the table becomes 0 and one above it becomes the last: -3 gives 0, while 12
    // and 4000 both give 11. The variant drawn for it must have a route too.
    EXPECT_EQ(room->GetLevel(), stored < 0 ? 0 : JFGameRouteTable::kLevels - 1) << stored;
    EXPECT_TRUE(room->GetRoutes().Exists(room->GetLevel(), room->GetVariant()));
    game_.Stop();
  }
}

// A data set whose level has no route: the variant draw would never end.
class GameWithoutLevel : public RoomJellyfishGame {
 public:
  void OnTxtLine(const char* key, const char* value) override {
    // Drops the route lines of level 4 and passes on the rest. rfind with position 0 matches only
    // at the start of the value, and the space ends the number. The null checks come first because
    // a std::string must not be built from a null pointer.
    if (key && std::string(key) == "route" && value && std::string(value).rfind("4 ", 0) == 0) return;
    RoomJellyfishGame::OnTxtLine(key, value);
  }
};

TEST_F(RoomJellyfishGameTest, DataWithALevelWithoutRoutesIsRefusedOnEntry) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(1);
  // Entry must fail with a message that names the key and the level, here 4, the one whose lines
  // were dropped.
  EXPECT_FALSE(game_.ShowNode(Node::kJellyfishGame, [] { return std::make_unique<GameWithoutLevel>(); }));
  EXPECT_NE(game_.GetFailure().find("Room JellyfishGame: JellyfishGameData key 'route' level 4 has no route"),
            std::string::npos)
      << game_.GetFailure();
}

TEST(JFGameRouteTableTest, RefusesRoutesTheGameCannotFinish) {
  struct Case {
    const char* line;
    const char* why;  // empty: the route is fine
  };
  // A line gives level, variant, screen, the start and then the hops. The first case starts on 0,
  // takes the four hops of level 0 over 4, 6, 10 and 12, and lands on 15. The others change one
  // thing or more: from 6 to 12 is 320 pixels, and 3 can be reached from 0 but not from 1, where
  // the other fish starts.
  const Case cases[] = {
      {"0 0 0 0 4 6 10 12 15", ""},
      {"0 0 0 0 4 6 10 12 15 0", ""},
      {"0 0 0 0 4 6 10 18 15", "hops to jellyfish 18 off the screen"},
      {"0 0 0 0 4 6 12 15", "hops out of reach to jellyfish 12"},
      {"0 0 0 0 4 6 10 12 13 12 15", "has more hops than the 4 of its level"},
      {"0 0 0 0 4 6 10 12 17", "does not end on the upper rest jellyfish of column 5"},
      {"0 0 0 1 4 6 10 12 15", "does not start on jellyfish 0"},
      {"0 0 0 0 3 6 10 12 15", "starts out of reach of the lower rest jellyfish"},
      {"0 0 0 0", "has no hop"},
  };
  for (const Case& c : cases) {
    JFGameRouteTable table;
    std::string why;
    // AddLine takes these lines even when the route cannot be played. It refuses numbers outside
    // the table, and CheckRoute judges the hops, so the two are tested apart.
    ASSERT_TRUE(table.AddLine(c.line, &why)) << c.line << ": " << why;
    EXPECT_EQ(JFGameRouteTable::CheckRoute(table.Get(0, 0, 0), 0, 0), c.why) << c.line;
  }
  JFGameRouteTable table;
  std::string why;
  EXPECT_FALSE(table.AddLine("12 0 0 0 4", &why));
  EXPECT_FALSE(table.AddLine("0 0 0 0 4 99", &why));
  EXPECT_EQ(why, "route level 0 variant 0 screen 0 names no jellyfish 99");
  // Both refused lines have left nothing behind, so the table still counts as empty.
  EXPECT_EQ(table.Check(), "level 0 has no route");
  EXPECT_EQ(JFGameRouteTable::NextLevel(10), 11);
  EXPECT_EQ(JFGameRouteTable::NextLevel(11), 7);
}

TEST(RoomJellyfishGameHopTest, HopAndIdleSequences) {
  struct Case {
    bool fromBig;
    bool toBig;
    float dx;
    float dy;
    int sequence;
  };
  // The numbers fit blocks of six directions, clockwise from straight up: big to small starts at
  // 12, small to big at 18, big to big at 24, small to small at 30. Straight down between two big
  // ones is 24 + 3 = 27, and up to the left from big to small is 12 + 5 = 17. No movement counts
  // as up. Positive dy points down.
  for (const Case& c : {Case{false, false, 0, -180, 30}, Case{false, false, 160, -80, 31},
                        Case{false, false, 160, 100, 32}, Case{true, true, 0, 180, 27}, Case{false, true, -160, 80, 22},
                        Case{true, false, -160, -100, 17}, Case{true, false, 0, 0, 12}}) {
    EXPECT_EQ(RoomJellyfishGame::HopSequence(c.fromBig, c.toBig, c.dx, c.dy), c.sequence) << c.dx << " " << c.dy;
  }
  // The idle sequence follows from the flag: after the same hop, true gives 1 and false gives 7,
  // the number the sting test expects on a rest jellyfish.
  EXPECT_EQ(RoomJellyfishGame::IdleSequence(31, true), 1);
  EXPECT_EQ(RoomJellyfishGame::IdleSequence(31, false), 7);
}

}  // namespace
