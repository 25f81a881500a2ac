// The bubble-catch game on the generated data: the coloured last bubbles
// (gold only at the fifth level), an escape that pops every bubble and takes
// their points back (never below zero), the restart after the last pop, the
// high score and its keeping, the gold bubble in the story and in replay
// mode, and data the game cannot play with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/bubblecatch/RoomBubbleCatch.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchBubble.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchData.h"
#include "tests/game/EnterNode.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

namespace fs = std::filesystem;
using Bubble = RoomBubbleCatch::Bubble;

RoomBubbleCatch* BubbleGame() { return dynamic_cast<RoomBubbleCatch*>(GetNodeManager().GetNode()); }

// The game entered from Bubbles' room (story) or from the replay screen.
RoomBubbleCatch* EnterBubbleGame(QelTest::GameDriver& game, bool replay) {
  if (!game.Start(replay ? "replay" : "test")) return nullptr;
  game.RunFrames(2);
  if (!replay) {
    GetProgressState().thread = ProgressState::kTankThread;
    GetProgressState().tankCameFrom = Node::kBubbles;
  }
  if (!QelTest::EnterNode(game, Node::kBubbleCatch)) return nullptr;
  return BubbleGame();
}

// Spawns the rest of the current level's bubbles at once.
void SpawnAll(RoomBubbleCatch* room) {
  while (room->GetSpawnedCount() < room->GetToSpawn()) room->SpawnBubble();
}

Bubble* Active(RoomBubbleCatch* room, size_t index) {
  return index < room->GetActiveBubbles().size() ? room->GetActiveBubbles()[index].get() : nullptr;
}

int DisplayedValue(QelTest::GameDriver& game, const std::string& label, int digits) {
  int value = 0;
  for (int i = 0; i < digits; ++i) {
    auto* digit = dynamic_cast<SpriteObject*>(game.FindObject(label + "Digit" + std::to_string(i)));
    if (!digit) return -1;
    value = value * 10 + digit->GetSequence();
  }
  return value;
}

TEST(RoomBubbleCatchTest, EachLevelEndsWithItsColourAndOnlyTheFifthWithGold) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  const int expected[] = {RoomBubbleCatch::kPurple, RoomBubbleCatch::kBlue, RoomBubbleCatch::kGreen,
                          RoomBubbleCatch::kRed, RoomBubbleCatch::kGold};
  for (int level = 0; level < 14; ++level) {
    const size_t first = room->GetActiveBubbles().size();
    room->StartLevel(level);
    SpawnAll(room);
    const auto& active = room->GetActiveBubbles();
    ASSERT_EQ(active.size(), first + static_cast<size_t>(room->GetToSpawn())) << level;
    for (size_t i = first; i + 1 < active.size(); ++i) {
      EXPECT_LE(active[i]->GetType(), RoomBubbleCatch::kBig) << "level " << level << " bubble " << i;
    }
    const int last = active.back()->GetType();
    if (level < 5) {
      EXPECT_EQ(last, expected[level]) << level;
    } else {
      EXPECT_GE(last, RoomBubbleCatch::kBlue) << level;
      EXPECT_LE(last, RoomBubbleCatch::kPurple) << level;
    }
    // Every bubble rises with the sequence of its type.
    EXPECT_EQ(active.back()->GetSequence(), last * Bubble::kSequencesPerType + Bubble::kRising);
  }
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

TEST(RoomBubbleCatchTest, AnEscapePopsEveryBubbleAndTakesTheirPointsBack) {
  struct Case {
    int scoreBefore;
    int scoreAfter;
  };
  // Two big bubbles (1 point each), one of them caught (+1) before the other escapes.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 4}, Case{100, 99}}) {
    QelTest::GameDriver game;
    RoomBubbleCatch* room = EnterBubbleGame(game, true);
    ASSERT_NE(room, nullptr) << game.GetFailure();
    room->AddScore(c.scoreBefore);
    room->StartLevel(0);
    room->SpawnBubble();
    room->SpawnBubble();
    Bubble* caught = Active(room, 0);
    Bubble* escaping = Active(room, 1);
    ASSERT_NE(escaping, nullptr);
    ASSERT_EQ(caught->GetType(), RoomBubbleCatch::kBig);
    room->OnObjectClicked(caught);
    EXPECT_TRUE(caught->IsDone());
    EXPECT_EQ(room->GetScore(), c.scoreBefore + 1);
    EXPECT_EQ(caught->GetSequence(), RoomBubbleCatch::kBig * Bubble::kSequencesPerType + Bubble::kCaught);
    // Still on screen: nothing happens.
    room->CheckEscaped();
    EXPECT_FALSE(room->IsLevelLost());
    escaping->SetPosition(escaping->GetX(), RoomBubbleCatch::kEscapeY - 1.0f);
    room->CheckEscaped();
    EXPECT_TRUE(room->IsLevelLost());
    EXPECT_EQ(room->GetNextSpawnTime(), 0);
    for (Bubble* bubble : {caught, escaping}) {
      EXPECT_TRUE(bubble->IsDone());
      EXPECT_EQ(bubble->GetSequence(), RoomBubbleCatch::kBig * Bubble::kSequencesPerType + Bubble::kPopped);
    }
    EXPECT_EQ(room->GetScore(), c.scoreAfter) << c.scoreBefore;
    EXPECT_EQ(DisplayedValue(game, "score", 6), c.scoreAfter);
    // The best score stays what it was.
    EXPECT_EQ(room->GetHighScore(), c.scoreBefore + 1);
  }
}

TEST(RoomBubbleCatchTest, ALostLevelStartsAgainOnlyAfterTheLastPop) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  ASSERT_TRUE(game.RunUntil([room] { return room->IsIntroDone(); }, 1200));
  room->StartLevel(1);
  room->SpawnBubble();
  room->SpawnBubble();
  Bubble* late = Active(room, 1);
  ASSERT_NE(late, nullptr);
  late->SetPosition(late->GetX(), RoomBubbleCatch::kEscapeY - 5.0f);
  room->CheckEscaped();
  ASSERT_TRUE(room->IsLevelLost());
  // Tuli's complaint cut short: only the pops hold the level back.
  room->StopDialogue(DialogueEnd::kSilent);
  room->CharacterIdle(0);
  game.RunFrames(4);
  late->PlaySequence(late->GetType() * Bubble::kSequencesPerType + Bubble::kPopped);
  bool sawOneLeft = false;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (room->GetActiveBubbles().size() == 1) sawOneLeft = true;
        if (!room->GetActiveBubbles().empty()) {
          EXPECT_TRUE(room->IsLevelLost());
        }
        return !room->IsLevelLost();
      },
      300));
  EXPECT_TRUE(sawOneLeft);
  EXPECT_EQ(room->GetLevel(), 1);
  EXPECT_EQ(room->GetSpawnedCount(), 0);
  EXPECT_NE(room->GetNextSpawnTime(), 0);
  EXPECT_EQ(room->GetPoolSize(), static_cast<size_t>(room->GetToSpawn()));
}

TEST(RoomBubbleCatchTest, TheHighScoreFollowsTheScoreAndIsKeptOnLeaving) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("replay"));
  game.RunFrames(2);
  GetReplayProgress().SetBubbleCatchHighScore(50);
  ASSERT_TRUE(QelTest::EnterNode(game, Node::kBubbleCatch));
  RoomBubbleCatch* room = BubbleGame();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(DisplayedValue(game, "hiscore", 6), 50);
  room->AddScore(30);
  EXPECT_EQ(room->GetHighScore(), 50);
  EXPECT_EQ(DisplayedValue(game, "hiscore", 6), 50);
  room->AddScore(25);
  EXPECT_EQ(room->GetHighScore(), 55);
  EXPECT_EQ(DisplayedValue(game, "score", 6), 55);
  EXPECT_EQ(DisplayedValue(game, "hiscore", 6), 55);
  room->AddScore(2000000);
  EXPECT_EQ(room->GetScore(), RoomBubbleCatch::kMaxScore);
  EXPECT_EQ(DisplayedValue(game, "hiscore", 6), RoomBubbleCatch::kMaxScore);
  ASSERT_TRUE(game.ClickObject("replaybut"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == Node::kReplay; }, 10));
  EXPECT_EQ(GetReplayProgress().GetBubbleCatchHighScore(), RoomBubbleCatch::kMaxScore);
  // Read again from "replay.sav", as a new start of the program would.
  ResetReplayProgress();
  EXPECT_EQ(GetReplayProgress().GetBubbleCatchHighScore(), RoomBubbleCatch::kMaxScore);
}

// The gold bubble, the last of the fifth level.
Bubble* SpawnGold(RoomBubbleCatch* room) {
  room->StartLevel(RoomBubbleCatch::kGoldLevel);
  SpawnAll(room);
  Bubble* gold = room->GetActiveBubbles().back().get();
  return gold->GetType() == RoomBubbleCatch::kGold ? gold : nullptr;
}

TEST(RoomBubbleCatchTest, InReplayModeTheGoldBubbleGivesItsPointsAndNothingElse) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  Bubble* gold = SpawnGold(room);
  ASSERT_NE(gold, nullptr);
  EXPECT_FALSE(game.IsObjectVisible("gotgold"));
  room->OnObjectClicked(gold);
  EXPECT_EQ(room->GetScore(), 250);
  EXPECT_TRUE(game.IsObjectVisible("gotgold"));
  EXPECT_FALSE(room->IsLeaving());
  EXPECT_FALSE(GetInventory().Owns(InventoryItem::kBubble));
  EXPECT_EQ(GetProgressState().bubbleCaught, 0);
  game.RunFrames(600);
  EXPECT_EQ(game.CurrentNode(), Node::kBubbleCatch);
}

TEST(RoomBubbleCatchTest, InTheStoryTheGoldBubbleIsTheBubbleAndTuliGoesBack) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, false);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  // Entering in the story unlocks the game and marks it played.
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kBubbleCatch));
  EXPECT_EQ(GetProgressState().bubbleCatchPlayed, 1);
  EXPECT_EQ(gRoomBubbleCatchData.entered, 1);
  EXPECT_TRUE(game.IsObjectVisible("exitbut"));
  EXPECT_FALSE(game.IsObjectVisible("replaybut"));
  Bubble* gold = SpawnGold(room);
  ASSERT_NE(gold, nullptr);
  room->OnObjectClicked(gold);
  EXPECT_EQ(room->GetScore(), 250);
  EXPECT_TRUE(room->IsLeaving());
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kBubble));
  EXPECT_EQ(GetProgressState().bubbleCaught, 1);
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == Node::kBubbles; }, 1200)) << game.GetFailure();
  EXPECT_EQ(GetProgressState().tankCameFrom, Node::kBubbleCatch);
}

// A copy of the generated data set with one file written anew.
class TuningDataCopy {
 public:
  TuningDataCopy() { fs::copy(QelTest::GameDriver::PrivateDataFolder(), folder_.Path(), fs::copy_options::recursive); }
  std::string Path() const { return folder_.Path().string(); }
  bool Write(const std::string& file, const std::string& text) {
    const fs::path path = folder_.Path() / file;
    if (!fs::exists(path)) return false;
    std::ofstream(path, std::ios::trunc) << text;
    return true;
  }

 private:
  QelTest::TempFolder folder_;
};

constexpr const char* kCatchData = "resources/eng_usa/BubbleCatch/CatchData.txt";
constexpr const char* kCatchConv = "resources/eng_usa/BubbleCatch/CatchConv.txt";

// The generated tuning with the line of one key replaced (an empty line drops it).
std::string Tuning(const std::string& key, const std::string& replacement) {
  const std::pair<const char*, const char*> lines[] = {{"speeds", "200 210 220 230 240 250 260 270 280 290"},
                                                       {"numbubs", "3 3 4 4 4 5 5 6 6 7"},
                                                       {"sizes", "b bm bm bms bms bms bms bms bms bms"},
                                                       {"mintimes", "700 650 600 550 500 450 400 350 300 250"},
                                                       {"maxtimes", "400 400 400 400 400 300 300 300 200 200"}};
  std::string text;
  for (const auto& [name, values] : lines) {
    if (key != name) {
      text += std::string(name) + " = " + values + "\r\n";
    } else if (!replacement.empty()) {
      text += key + " = " + replacement + "\r\n";
    }
  }
  return text;
}

struct BadTuningCase {
  const char* key;
  const char* values;  // empty: the key is missing
  const char* message;
};

class RoomBubbleCatchBadTuningTest : public testing::TestWithParam<BadTuningCase> {};

TEST_P(RoomBubbleCatchBadTuningTest, IsRefusedOnEntryWithAnErrorNamingTheKey) {
  TuningDataCopy data;
  ASSERT_TRUE(data.Write(kCatchData, Tuning(GetParam().key, GetParam().values)));
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start("replay"));
  game.RunFrames(1);
  GetNodeManager().RequestNode(Node::kBubbleCatch);
  game.RunFrames(3);
  ASSERT_TRUE(game.Failed());
  EXPECT_NE(game.GetFailure().find(GetParam().message), std::string::npos) << game.GetFailure();
}

INSTANTIATE_TEST_SUITE_P(Keys, RoomBubbleCatchBadTuningTest,
                         testing::Values(
                             // An empty range of spawn times, and levels without a bubble.
                             BadTuningCase{"maxtimes", "400 400 0 400 400 300 300 300 200 200",
                                           "Room BubbleCatch: CatchData key 'maxtimes' of level 3 must lie between "
                                           "1 and 86400000 (is 0)"},
                             BadTuningCase{"numbubs", "3 0 4 4 4 5 5 6 6 7",
                                           "Room BubbleCatch: CatchData key 'numbubs' of level 2 must lie between 1 "
                                           "and 10000 (is 0)"},
                             // So many bubbles would fill the memory before the level starts.
                             BadTuningCase{"numbubs", "3 3 4 4 4 5 5 6 6 2147483647",
                                           "Room BubbleCatch: CatchData key 'numbubs' of level 10 must lie between 1 "
                                           "and 10000 (is 2147483647)"},
                             BadTuningCase{"speeds", "200 210 220 230 240 250 260 270 280 0",
                                           "Room BubbleCatch: CatchData key 'speeds' of level 10 must lie between 1 "
                                           "and 32767 (is 0)"},
                             BadTuningCase{"mintimes", "700 650",
                                           "Room BubbleCatch: CatchData key 'mintimes' needs a value for each of the "
                                           "ten levels"},
                             BadTuningCase{"sizes", "b",
                                           "Room BubbleCatch: CatchData key 'sizes' needs a value for each of the ten "
                                           "levels"},
                             BadTuningCase{"maxtimes", "", "Room BubbleCatch: CatchData has no key 'maxtimes'"}));

// Spawn times below zero come at once, as a spawn time already past does.
TEST(RoomBubbleCatchTest, ANegativeLeastTimeBetweenSpawnsPlaysOn) {
  TuningDataCopy data;
  ASSERT_TRUE(data.Write(kCatchData, Tuning("mintimes", "-5000 650 600 550 500 450 400 350 300 250")));
  QelTest::GameDriver game;
  game.UseData(data.Path());
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  ASSERT_TRUE(game.RunUntil([room] { return room->IsIntroDone(); }, 1200));
  ASSERT_TRUE(game.RunUntil([room] { return room->GetSpawnedCount() == 1; }, 120));
  // The next two follow frame by frame.
  ASSERT_TRUE(game.RunUntil([room] { return room->GetSpawnedCount() == 3; }, 3));
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

// Conversations without lines end while they start.
TEST(RoomBubbleCatchTest, TalksWithoutLinesStillStartTheFirstLevelAndTakeTuliBack) {
  TuningDataCopy data;
  ASSERT_TRUE(data.Write(kCatchConv,
                         "; Tuli says nothing\r\nconversation = 0\r\nconversation = 1\r\n"
                         "conversation = 6\r\n"));
  QelTest::GameDriver game;
  game.UseData(data.Path());
  RoomBubbleCatch* room = EnterBubbleGame(game, false);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  ASSERT_TRUE(game.RunUntil([room] { return room->IsIntroDone(); }, 300));
  EXPECT_EQ(room->GetLevel(), 0);
  ASSERT_TRUE(game.RunUntil([room] { return room->GetSpawnedCount() > 0; }, 300));
  Bubble* gold = SpawnGold(room);
  ASSERT_NE(gold, nullptr);
  room->OnObjectClicked(gold);
  EXPECT_EQ(GetProgressState().bubbleCaught, 1);
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == Node::kBubbles; }, 10));
}

// A bubble back from the pool rises from the bottom, however long it waited.
TEST(RoomBubbleCatchTest, ABubbleSpawnedAgainStartsAtTheBottom) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  ASSERT_TRUE(game.RunUntil([room] { return room->IsIntroDone(); }, 600));
  SpawnAll(room);
  const Bubble* first = Active(room, 0);
  for (size_t i = 0; i < room->GetActiveBubbles().size(); ++i) room->OnObjectClicked(Active(room, i));
  // Every bubble back in the pool, the level won; the next one comes a second later.
  ASSERT_TRUE(game.RunUntil([room] { return room->GetLevel() == 1; }, 120));
  ASSERT_TRUE(game.RunUntil([room] { return room->GetSpawnedCount() == 1; }, 300));
  const Bubble* again = room->GetActiveBubbles().back().get();
  EXPECT_EQ(again, first);
  EXPECT_GT(again->GetY(), 590.0f);
}

// The net is the room's cursor after the arrival talk; the talks after it
// end with the arrow, which stays. A rising bubble has no cursor of its own.
TEST(RoomBubbleCatchTest, AfterTheArrivalTalkTheNetGoesWithTheNextTalk) {
  constexpr int kArrow = 0;
  constexpr int kNet = 10;
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  ASSERT_TRUE(game.RunUntil([room] { return room->IsIntroDone(); }, 1200));
  EXPECT_EQ(room->GetDefaultCursor(), kNet);
  room->SpawnBubble();
  Bubble* bubble = Active(room, 0);
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->IsHotspot());
  bubble->SetVelocity(0.0f, 0.0f);
  bubble->SetPosition(400.0f, 300.0f);
  // Tuli clicked: his talk, and the arrow after it.
  ASSERT_TRUE(game.ClickObject("tuli"));
  ASSERT_TRUE(room->GetDialoguePlayer()->IsPlaying());
  ASSERT_TRUE(game.RunUntil([room] { return !room->GetDialoguePlayer()->IsPlaying(); }, 600));
  game.RunFrames(2);
  EXPECT_EQ(room->GetDefaultCursor(), kArrow);
  // Over the bubble the arrow still shows.
  const Qel::Box3 bounds = bubble->GetBounds();
  game.MoveMouse((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
  game.RunFrames(1);
  ASSERT_TRUE(bubble->HitTest(GetMouseCursor().GetPosition().x, GetMouseCursor().GetPosition().y));
  EXPECT_EQ(GetMouseCursor().GetCursor(), kArrow);
}

TEST(RoomBubbleCatchTest, NothingIsWonBeforeTheFirstLevelStarts) {
  QelTest::GameDriver game;
  RoomBubbleCatch* room = EnterBubbleGame(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  // Tuli stands at once in replay mode and the arrival talk runs: no level
  // is won (no cheer, no second level) before the first one starts.
  for (int frame = 0; frame < 600 && !room->IsIntroDone(); ++frame) {
    game.RunFrames(1);
    ASSERT_EQ(room->GetLevel(), 0);
    GameSound* win = room->GetSounds().FindByName("winbub");
    ASSERT_FALSE(win && win->IsPlaying());
  }
  ASSERT_TRUE(room->IsIntroDone());
  EXPECT_EQ(room->GetToSpawn(), 3);
  EXPECT_EQ(room->GetSpawnedCount(), 0);
}

}  // namespace
