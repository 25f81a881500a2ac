// The diver tile puzzle on the generated data: the moves of the first
// layout, complete colour groups (in any row) that turn and loop their row
// sound, the grid dealt anew on entry, the story win three seconds after the
// last move, and "scramble" in replay mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/divercu/RoomDiverCU.h"
#include "game/minigames/divercu/RoomDiverCUData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

using Grid = RoomDiverCU::Grid;

RoomDiverCU* Game() { return dynamic_cast<RoomDiverCU*>(GetNodeManager().GetNode()); }

// The puzzle entered from Scuvell's room (story) or from the replay screen.
RoomDiverCU* Enter(QelTest::GameDriver& game, bool replay) {
  if (!game.Start(replay ? "replay" : "test")) return nullptr;
  game.RunFrames(2);
  if (!replay) GetProgressState().thread = ProgressState::kTankThread;
  GetNodeManager().RequestNode(Node::kDiverCU);
  if (!game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kDiverCU; }, 10)) return nullptr;
  return Game();
}

bool Playing(const GameSound* sound) { return sound && sound->IsPlaying(); }

bool Turning(RoomDiverCU* room, int tile) { return room->GetTile(tile)->GetSequence() == RoomDiverCU::kTurning; }

// Every group in its own row; the yellow row has the empty cell.
constexpr Grid kSolved = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, -1};
// One move from it: tile 19 below its row's empty end.
constexpr Grid kOneMoveLeft = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, -1, 20, 21, 22, 23, 19};

TEST(RoomDiverCUTest, TheFirstLayoutSlidesATileIntoTheEmptyCellAndRefusesOthers) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, false);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  Grid expected = RoomDiverCU::FixedLayout(0);
  EXPECT_EQ(gRoomDiverCUData.grid, expected);
  // Tile 6 (row 2, column 1) goes left into the empty cell.
  room->OnObjectClicked(room->GetTile(6));
  expected[10] = 6;
  expected[11] = RoomDiverCU::kEmpty;
  EXPECT_EQ(gRoomDiverCUData.grid, expected);
  EXPECT_TRUE(Playing(room->GetSounds().FindByName("moveSound")));
  EXPECT_FALSE(Playing(room->GetSounds().FindByName("badmovesound")));
  // The tile is drawn in its new cell: grid at (200, 90), tiles of 80 with gaps of 4.
  EXPECT_EQ(room->GetTile(6)->GetX(), 200.0f);
  EXPECT_EQ(room->GetTile(6)->GetY(), 90.0f + 2 * 84.0f);
  // Tile 0 has no empty neighbour.
  room->OnObjectClicked(room->GetTile(0));
  EXPECT_EQ(gRoomDiverCUData.grid, expected);
  EXPECT_TRUE(Playing(room->GetSounds().FindByName("badmovesound")));
}

// The puzzle with the data's "tilegap" replaced.
class DiverWithGap : public RoomDiverCU {
 public:
  explicit DiverWithGap(const char* gap) : gap_(gap) {}
  void OnTxtLine(const char* key, const char* value) override {
    RoomDiverCU::OnTxtLine(key, key && std::strcmp(key, "tilegap") == 0 ? gap_ : value);
  }

 private:
  const char* gap_;
};

// Tiles laid over each other's edges still play.
TEST(RoomDiverCUTest, ANegativeGapOverlapsTheTilesAndPlaysOn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  game.RunFrames(2);
  GetProgressState().thread = ProgressState::kTankThread;
  ASSERT_TRUE(game.ShowNode(Node::kDiverCU, [] { return std::make_unique<DiverWithGap>("-4"); }));
  game.RunFrames(2);
  ASSERT_FALSE(game.Failed()) << game.GetFailure();
  RoomDiverCU* room = Game();
  ASSERT_NE(room, nullptr);
  // Tile 6 (row 2, column 1) goes left into the empty cell, 76 pixels a cell.
  room->OnObjectClicked(room->GetTile(6));
  EXPECT_EQ(gRoomDiverCUData.grid[10], 6);
  EXPECT_EQ(room->GetTile(6)->GetX(), 200.0f);
  EXPECT_EQ(room->GetTile(6)->GetY(), 90.0f + 2 * 76.0f);
  EXPECT_EQ(room->GetTile(7)->GetX(), 200.0f + 3 * 76.0f);
  game.RunFrames(10);
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

TEST(RoomDiverCUTest, ATileSlidesOnlyIntoANeighbouringEmptyCell) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  struct Case {
    int empty;  // the empty cell
    int tile;   // the cell of the tile moved
    int lands;  // where it lands
  };
  // From cell 12 (row 2, column 2): each neighbour, and a cell with none.
  for (const Case& c : {Case{11, 12, 11}, Case{13, 12, 13}, Case{7, 12, 7}, Case{17, 12, 17}, Case{0, 12, 12},
                        Case{4, 0, 0}, Case{23, 24, 23}}) {
    Grid grid = kSolved;
    std::swap(grid[static_cast<size_t>(c.empty)], grid[24]);
    gRoomDiverCUData.grid = grid;
    const int tile = grid[static_cast<size_t>(c.tile)];
    ASSERT_NE(tile, RoomDiverCU::kEmpty);
    const bool moved = room->TryMove(tile, c.tile % 5, c.tile / 5);
    EXPECT_EQ(moved, c.lands != c.tile) << c.empty << " " << c.tile;
    EXPECT_EQ(gRoomDiverCUData.grid[static_cast<size_t>(c.lands)], tile) << c.empty << " " << c.tile;
  }
}

TEST(RoomDiverCUTest, TheRedGroupTurnsFromTheStartOfTheFirstFourLayouts) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  for (int layout = 0; layout < RoomDiverCU::kFixedLayouts; ++layout) {
    room->DealLayout(layout);
    room->Layout();
    const bool complete = layout < 4;
    EXPECT_EQ(room->IsGroupComplete(0), complete) << layout;
    for (int tile = 0; tile < 5; ++tile) EXPECT_EQ(Turning(room, tile), complete) << layout << " " << tile;
    EXPECT_EQ(Playing(room->GetRowSound(0)), complete) << layout;
    EXPECT_FALSE(Playing(room->GetRowSound(1))) << layout;
    EXPECT_FALSE(room->IsSolved());
  }
}

TEST(RoomDiverCUTest, AGroupCountsInAnyRow) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  // The red and the purple rows swapped, the blue tiles spread over two rows.
  gRoomDiverCUData.grid = {15, 16, 17, 18, 19, 5, 6, 7, 8, 10, 9, 11, 12, 13, 14, 0, 1, 2, 3, 4, 20, 21, 22, 23, -1};
  room->Layout();
  EXPECT_TRUE(room->IsGroupComplete(0));
  EXPECT_TRUE(room->IsGroupComplete(3));
  EXPECT_FALSE(room->IsGroupComplete(1));
  EXPECT_FALSE(room->IsGroupComplete(2));
  EXPECT_TRUE(room->IsGroupComplete(4));
  for (int tile : {0, 4, 15, 19, 20, 23}) EXPECT_TRUE(Turning(room, tile)) << tile;
  for (int tile : {5, 9, 10, 14}) EXPECT_FALSE(Turning(room, tile)) << tile;
  EXPECT_TRUE(Playing(room->GetRowSound(3)));
  EXPECT_FALSE(Playing(room->GetRowSound(2)));
  EXPECT_FALSE(room->IsSolved());
}

TEST(RoomDiverCUTest, EnteringDealsTheFirstLayoutOverTheSavedGrid) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  game.RunFrames(1);
  gRoomDiverCUData.grid = kSolved;
  GetNodeManager().RequestNode(Node::kDiverCU);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kDiverCU; }, 10));
  EXPECT_EQ(gRoomDiverCUData.grid, RoomDiverCU::FixedLayout(0));
  EXPECT_EQ(Game()->GetLayoutIndex(), 0);
  EXPECT_FALSE(Game()->IsSolved());
}

TEST(RoomDiverCUTest, InTheStoryTheSolvedPuzzleFreesTheDiverThreeSecondsLater) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, false);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  EXPECT_FALSE(game.IsObjectVisible("scramble"));
  EXPECT_FALSE(game.IsObjectVisible("replaybut"));
  EXPECT_TRUE(game.IsObjectVisible("exitbut"));
  gRoomDiverCUData.grid = kOneMoveLeft;
  room->Layout();
  EXPECT_FALSE(room->IsSolved());
  const int solvedAt = game.GetTime();
  room->OnObjectClicked(room->GetTile(19));
  EXPECT_TRUE(room->IsSolved());
  EXPECT_EQ(room->GetWinTime(), solvedAt + RoomDiverCU::kWinDelayMs);
  EXPECT_EQ(GetProgressState().diverPuzzleSolved, 0);
  game.RunFrames(170);
  EXPECT_EQ(game.CurrentNode(), Node::kDiverCU);
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == Node::kScuvell; }, 60)) << game.GetFailure();
  EXPECT_EQ(GetProgressState().diverPuzzleSolved, 1);
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kDiverPuzzle));
  EXPECT_EQ(GetProgressState().tankCameFrom, Node::kDiverCU);
}

TEST(RoomDiverCUTest, InReplayModeScrambleDealsTheNextLayoutAndStopsTheIncompleteGroups) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  EXPECT_TRUE(game.IsObjectVisible("scramble"));
  EXPECT_FALSE(game.IsObjectVisible("exitbut"));
  gRoomDiverCUData.grid = kOneMoveLeft;
  room->Layout();
  room->OnObjectClicked(room->GetTile(19));
  ASSERT_TRUE(room->IsSolved());
  for (int group = 0; group < RoomDiverCU::kGroupCount; ++group) EXPECT_TRUE(Playing(room->GetRowSound(group)));
  EXPECT_EQ(room->GetWinTime(), 0);
  game.RunFrames(300);
  EXPECT_EQ(game.CurrentNode(), Node::kDiverCU);
  EXPECT_EQ(GetProgressState().diverPuzzleSolved, 0);
  // Layout 1: red and yellow stay complete, the rest stop.
  ASSERT_TRUE(game.ClickObject("scramble"));
  EXPECT_EQ(room->GetLayoutIndex(), 1);
  EXPECT_EQ(gRoomDiverCUData.grid, RoomDiverCU::FixedLayout(1));
  EXPECT_TRUE(Playing(room->GetRowSound(0)));
  EXPECT_FALSE(Playing(room->GetRowSound(1)));
  EXPECT_FALSE(Playing(room->GetRowSound(2)));
  EXPECT_FALSE(Playing(room->GetRowSound(3)));
  EXPECT_TRUE(Playing(room->GetRowSound(4)));
  EXPECT_FALSE(Turning(room, 5));
  EXPECT_TRUE(Turning(room, 20));
  // On through the layouts to the random one and back to the first.
  for (int next : {2, 3, 4, 5, 0}) {
    ASSERT_TRUE(game.ClickObject("scramble"));
    EXPECT_EQ(room->GetLayoutIndex(), next);
  }
  EXPECT_EQ(gRoomDiverCUData.grid, RoomDiverCU::FixedLayout(0));
}

TEST(RoomDiverCUTest, TheRandomLayoutHoldsEveryTileOnce) {
  QelTest::GameDriver game;
  RoomDiverCU* room = Enter(game, true);
  ASSERT_NE(room, nullptr) << game.GetFailure();
  for (int round = 0; round < 20; ++round) {
    room->DealLayout(RoomDiverCU::kRandomLayout);
    Grid sorted = gRoomDiverCUData.grid;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[0], RoomDiverCU::kEmpty);
    for (int tile = 0; tile < RoomDiverCU::kTileCount; ++tile) EXPECT_EQ(sorted[static_cast<size_t>(tile) + 1], tile);
  }
}

}  // namespace
