#pragma once
// The angler chase's coarse map of the field: 16 columns by 12 rows of 50 by
// 50 pixel cells covering the 800 by 600 field, each free or blocked by a
// rock, stored column-major (cell index = column * 12 + row). The path finder
// of every fish reads it.
//
// Cells outside the grid count as blocked, so a fish at the field's edge
// never steps or looks off the field.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/Point.h"

class AnglerGrid {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kRows = 12;
  static constexpr int kCellSize = 50;
  // The border that RandomFreeCell leaves out: two columns and rows each side.
  static constexpr int kBorderCells = 2;
  // Steps a walk of the path finder makes at most.
  static constexpr int kMaxWalkSteps = 51;
  // Grid directions, clockwise from north.
  static constexpr int kDirections = 8;

  // A draw of the game's random generator (0 to 32767).
  using RandomDraw = std::function<int()>;

  void Clear();
  void Block(int column, int row);
  // Blocks every cell the bounds touch (edges inclusive), as far as they lie
  // inside the grid.
  void BlockBounds(const Qel::Box3& bounds);
  bool IsInside(int column, int row) const;
  // Outside the grid counts as blocked.
  bool IsBlocked(int column, int row) const;

  static Qel::Point CellOf(int x, int y) { return Qel::Point(x / kCellSize, y / kCellSize); }
  static Qel::Point CellCentre(int column, int row) {
    return Qel::Point(kCellSize * column + kCellSize / 2, kCellSize * row + kCellSize / 2);
  }
  // The grid step (dc, dr) of a direction index 0-7 (0 north, clockwise),
  // and the index of a step (-1 for none).
  static Qel::Point DirectionStep(int direction);
  static int DirectionIndex(int dc, int dr);

  // The centre of a random free cell away from the border: columns 2-13 and
  // rows 2-9 drawn as rand() % 12 + 2 and rand() % 8 + 2 until one is free.
  // None when every such cell is blocked.
  std::optional<Qel::Point> RandomFreeCell(const RandomDraw& draw) const;

  // Whether a fish at (x0, y0) sees (x, y): samples 50 pixels apart along the
  // line, each in a free cell, until the sum of the samples' squared offsets
  // reaches the squared distance.
  bool LineOfSight(int x0, int y0, int x, int y) const;

  // The waypoints from a fish at (fromX, fromY) to (x, y): the cell centres
  // of the shorter of two greedy walks (turning clockwise and counter-
  // clockwise round rocks; a tie takes the counter-clockwise one), then the
  // exact point, or only the point when the line of sight is clear. None
  // when the target cell is (0, 0) or blocked.
  std::optional<std::vector<Qel::Point>> PlanPath(float fromX, float fromY, float x, float y) const;

 private:
  // One greedy walk from the start cell towards the target cell, turning by
  // `turn` (+1 clockwise, -1 counter-clockwise) round blocked cells.
  std::vector<Qel::Point> Walk(Qel::Point start, Qel::Point target, int turn) const;

  std::array<uint8_t, kColumns * kRows> cells_{};
};

// The process's one grid.
AnglerGrid& GetAnglerGrid();
