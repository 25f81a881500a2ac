// The angler chase's obstacle grid and path finder on small maps: targets the
// grid refuses, straight paths, the two greedy walks and their tie, the line
// of sight's running sum, cells off the field, and random free cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/minigames/angler/AnglerGrid.h"

namespace {

constexpr int kCell = AnglerGrid::kCellSize;

float Centre(int cell) { return static_cast<float>(cell * kCell + kCell / 2); }

// A draw sequence that replays the given values, then repeats the last.
AnglerGrid::RandomDraw Draws(std::vector<int> values) {
  auto index = std::make_shared<size_t>(0);
  return [values, index] {
    const int value = values[std::min(*index, values.size() - 1)];
    ++*index;
    return value;
  };
}

TEST(AnglerGridTest, RefusedTargetsLeaveNoPath) {
  AnglerGrid grid;
  grid.Block(6, 4);
  struct Case {
    const char* what;
    float x, y;
  };
  for (const Case& c : {Case{"blocked cell", Centre(6), Centre(4)}, Case{"cell (0, 0)", 10.0f, 40.0f},
                        Case{"right of the field", 820.0f, 300.0f}, Case{"below the field", 400.0f, 640.0f}}) {
    EXPECT_FALSE(grid.PlanPath(Centre(2), Centre(2), c.x, c.y).has_value()) << c.what;
  }
}

TEST(AnglerGridTest, AClearTargetIsAPathOfOnePoint) {
  AnglerGrid grid;
  grid.Block(10, 10);
  const auto path = grid.PlanPath(Centre(2), Centre(3), 333.7f, 212.2f);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, (std::vector<Qel::Point>{{333, 212}}));
}

TEST(AnglerGridTest, EquallyLongWalksTakeTheCounterClockwiseOne) {
  // A wall straight across the way, as long above the middle as below it.
  AnglerGrid grid;
  for (int row = 3; row <= 7; ++row) grid.Block(6, row);
  const auto path = grid.PlanPath(Centre(3), Centre(5), Centre(9), Centre(5));
  ASSERT_TRUE(path.has_value());
  ASSERT_GE(path->size(), 2u);
  // Counter-clockwise from east is north-east: the walk goes over the wall.
  for (const Qel::Point& point : *path) EXPECT_LE(point.y, Centre(5)) << point.x << "," << point.y;
  EXPECT_TRUE(std::any_of(path->begin(), path->end(), [](const Qel::Point& p) { return p.y < Centre(3); }));
  EXPECT_EQ(path->back(), Qel::Point(static_cast<int>(Centre(9)), static_cast<int>(Centre(5))));
}

TEST(AnglerGridTest, AShorterClockwiseWalkWins) {
  // The wall reaches further up than down: round its lower end is shorter.
  AnglerGrid grid;
  for (int row = 1; row <= 6; ++row) grid.Block(6, row);
  const auto path = grid.PlanPath(Centre(3), Centre(5), Centre(9), Centre(5));
  ASSERT_TRUE(path.has_value());
  for (const Qel::Point& point : *path) EXPECT_GE(point.y, Centre(5)) << point.x << "," << point.y;
  EXPECT_TRUE(std::any_of(path->begin(), path->end(), [](const Qel::Point& p) { return p.y > Centre(6); }));
}

TEST(AnglerGridTest, WalksNeverLeaveTheField) {
  // Rocks along the edges push the walks against the field's border: every
  // waypoint stays on the grid, whatever the start.
  AnglerGrid grid;
  for (int column = 3; column < 13; ++column) grid.Block(column, 1);
  for (int row = 3; row < 9; ++row) grid.Block(1, row);
  for (int row = 3; row < 9; ++row) grid.Block(14, row);
  for (int column = 0; column < AnglerGrid::kColumns; ++column) {
    for (int row : {0, AnglerGrid::kRows - 1}) {
      if (grid.IsBlocked(column, row)) continue;
      const auto path = grid.PlanPath(Centre(column), Centre(row), Centre(15 - column), Centre(11 - row));
      if (!path) continue;
      for (const Qel::Point& point : *path) {
        const Qel::Point cell = AnglerGrid::CellOf(point.x, point.y);
        EXPECT_TRUE(grid.IsInside(cell.x, cell.y)) << column << "," << row;
        EXPECT_FALSE(grid.IsBlocked(cell.x, cell.y)) << column << "," << row;
      }
    }
  }
  EXPECT_TRUE(grid.IsBlocked(-1, 0));
  EXPECT_TRUE(grid.IsBlocked(0, -1));
  EXPECT_TRUE(grid.IsBlocked(AnglerGrid::kColumns, 0));
  EXPECT_TRUE(grid.IsBlocked(0, AnglerGrid::kRows));
}

TEST(AnglerGridTest, TheLineOfSightStopsWhenItsRunningSumPassesTheDistance) {
  // From x 60 to x 760 the samples lie at 110, 160, ... 460: the running sum
  // of their squared offsets reaches 700 squared after the eighth.
  AnglerGrid grid;
  grid.Block(12, 6);
  EXPECT_TRUE(grid.LineOfSight(60, 300, 760, 300));
  grid.Block(5, 6);
  EXPECT_FALSE(grid.LineOfSight(60, 300, 760, 300));
  EXPECT_TRUE(grid.LineOfSight(60, 300, 60, 300));
}

TEST(AnglerGridTest, BoundsBlockEveryCellTheyTouch) {
  AnglerGrid grid;
  grid.BlockBounds(Qel::Box3(140, 90, 0, 230, 160, 0));
  for (int column = 0; column < AnglerGrid::kColumns; ++column) {
    for (int row = 0; row < AnglerGrid::kRows; ++row) {
      const bool inside = column >= 2 && column <= 4 && row >= 1 && row <= 3;
      EXPECT_EQ(grid.IsBlocked(column, row), inside) << column << "," << row;
    }
  }
  // Bounds reaching off the field block what lies on it.
  grid.Clear();
  grid.BlockBounds(Qel::Box3(-60, 560, 0, 20, 700, 0));
  EXPECT_TRUE(grid.IsBlocked(0, 11));
  EXPECT_FALSE(grid.IsBlocked(1, 11));
}

TEST(AnglerGridTest, RandomFreeCellsLieInsideTheBorder) {
  AnglerGrid grid;
  // Column 2 + 0, row 2 + 3: the first draw pair.
  EXPECT_EQ(grid.RandomFreeCell(Draws({12, 3})), AnglerGrid::CellCentre(2, 5));
  grid.Block(2, 5);
  EXPECT_EQ(grid.RandomFreeCell(Draws({12, 3, 5, 7})), AnglerGrid::CellCentre(7, 9));
}

TEST(AnglerGridTest, NoFreeCellInsideTheBorderGivesNoneInsteadOfDrawingForever) {
  AnglerGrid grid;
  for (int column = AnglerGrid::kBorderCells; column < AnglerGrid::kColumns - AnglerGrid::kBorderCells; ++column) {
    for (int row = AnglerGrid::kBorderCells; row < AnglerGrid::kRows - AnglerGrid::kBorderCells; ++row) {
      grid.Block(column, row);
    }
  }
  int draws = 0;
  EXPECT_FALSE(grid.RandomFreeCell([&draws] { return ++draws; }).has_value());
  EXPECT_EQ(draws, 0);
  // One free cell that the draws never hit is still found.
  AnglerGrid one;
  for (int column = AnglerGrid::kBorderCells; column < AnglerGrid::kColumns - AnglerGrid::kBorderCells; ++column) {
    for (int row = AnglerGrid::kBorderCells; row < AnglerGrid::kRows - AnglerGrid::kBorderCells; ++row) {
      if (column != 13 || row != 9) one.Block(column, row);
    }
  }
  EXPECT_EQ(one.RandomFreeCell([] { return 0; }), AnglerGrid::CellCentre(13, 9));
}

}  // namespace
