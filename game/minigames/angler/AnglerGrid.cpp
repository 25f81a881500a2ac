#include "game/minigames/angler/AnglerGrid.h"

#include <algorithm>
#include <cmath>

#include "base/SaturatingMath.h"

namespace {

constexpr Qel::Point kSteps[AnglerGrid::kDirections] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                        {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

// Cells RandomFreeCell may choose: columns and rows inside the border.
constexpr int kRandomColumns = AnglerGrid::kColumns - 2 * AnglerGrid::kBorderCells;
constexpr int kRandomRows = AnglerGrid::kRows - 2 * AnglerGrid::kBorderCells;
// Draws before RandomFreeCell stops trusting chance and takes the first free
// cell: far more than a field with one free cell needs on average.
constexpr int kMaxRandomDraws = 100000;
// The path finder takes the target cell from the point scaled by 1/50.
constexpr float kCellScale = 0.02f;

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

AnglerGrid& GetAnglerGrid() {
  static AnglerGrid grid;
  return grid;
}

void AnglerGrid::Clear() { cells_.fill(0); }

bool AnglerGrid::IsInside(int column, int row) const {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

void AnglerGrid::Block(int column, int row) {
  if (IsInside(column, row)) cells_[column * kRows + row] = 1;
}

bool AnglerGrid::IsBlocked(int column, int row) const {
  return !IsInside(column, row) || cells_[column * kRows + row] != 0;
}

void AnglerGrid::BlockBounds(const Qel::Box3& bounds) {
  // Only the cells of the field: a sprite may reach far beyond it.
  const int firstColumn = std::max(bounds.x1 / kCellSize, 0);
  const int lastColumn = std::min(bounds.x2 / kCellSize, kColumns - 1);
  const int firstRow = std::max(bounds.y1 / kCellSize, 0);
  const int lastRow = std::min(bounds.y2 / kCellSize, kRows - 1);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) Block(column, row);
  }
}

Qel::Point AnglerGrid::DirectionStep(int direction) {
  return kSteps[((direction % kDirections) + kDirections) % kDirections];
}

int AnglerGrid::DirectionIndex(int dc, int dr) {
  for (int i = 0; i < kDirections; ++i) {
    if (kSteps[i].x == dc && kSteps[i].y == dr) return i;
  }
  return -1;
}

std::optional<Qel::Point> AnglerGrid::RandomFreeCell(const RandomDraw& draw) const {
  std::optional<Qel::Point> firstFree;
  for (int column = kBorderCells; column < kBorderCells + kRandomColumns && !firstFree; ++column) {
    for (int row = kBorderCells; row < kBorderCells + kRandomRows; ++row) {
      if (!IsBlocked(column, row)) {
        firstFree = Qel::Point(column, row);
        break;
      }
    }
  }
  if (!firstFree) return std::nullopt;
  for (int i = 0; i < kMaxRandomDraws; ++i) {
    const int column = draw() % kRandomColumns + kBorderCells;
    const int row = draw() % kRandomRows + kBorderCells;
    if (!IsBlocked(column, row)) return CellCentre(column, row);
  }
  return CellCentre(firstFree->x, firstFree->y);
}

bool AnglerGrid::LineOfSight(int x0, int y0, int x, int y) const {
  // Differences and squares in doubles: exact for any distance on the field,
  // and no overflow for points far off it.
  const double dx = static_cast<double>(x) - x0;
  const double dy = static_cast<double>(y) - y0;
  const double d2 = dx * dx + dy * dy;
  if (d2 == 0) return true;
  const float length = std::sqrt(static_cast<float>(d2));
  const float ux = static_cast<float>(dx) / length;
  const float uy = static_cast<float>(dy) / length;
  // The sum over all samples so far, not the current sample's own offset: the
  // test is short, and rocks just before the target go unseen.
  double travelled = 0.0;
  for (int m = 1;; ++m) {
    const int ox = static_cast<int>(ux * static_cast<float>(kCellSize * m));
    const int oy = static_cast<int>(uy * static_cast<float>(kCellSize * m));
    if (IsBlocked(Qel::SatAdd(x0, ox) / kCellSize, Qel::SatAdd(y0, oy) / kCellSize)) return false;
    travelled += static_cast<double>(ox) * ox + static_cast<double>(oy) * oy;
    if (travelled >= d2) return true;
  }
}

std::vector<Qel::Point> AnglerGrid::Walk(Qel::Point start, Qel::Point target, int turn) const {
  std::vector<Qel::Point> waypoints;
  Qel::Point at = start;
  for (int step = 0; step < kMaxWalkSteps && !(at == target); ++step) {
    int direction = DirectionIndex(Sign(target.x - at.x), Sign(target.y - at.y));
    Qel::Point next = at + DirectionStep(direction);
    bool free = !IsBlocked(next.x, next.y);
    for (int tries = 0; !free && tries < kDirections - 1; ++tries) {
      direction = (direction + turn + kDirections) % kDirections;
      next = at + DirectionStep(direction);
      free = !IsBlocked(next.x, next.y);
    }
    if (!free) continue;  // hemmed in: the step is used up where it stands
    at = next;
    if (!(at == target)) waypoints.push_back(CellCentre(at.x, at.y));
  }
  return waypoints;
}

std::optional<std::vector<Qel::Point>> AnglerGrid::PlanPath(float fromX, float fromY, float x, float y) const {
  const Qel::Point from(Qel::ClampToInt(fromX), Qel::ClampToInt(fromY));
  const Qel::Point start = CellOf(from.x, from.y);
  const Qel::Point target(Qel::ClampToInt(x * kCellScale), Qel::ClampToInt(y * kCellScale));
  if ((target.x == 0 && target.y == 0) || IsBlocked(target.x, target.y)) return std::nullopt;
  const Qel::Point exact(Qel::ClampToInt(x), Qel::ClampToInt(y));
  if (LineOfSight(from.x, from.y, exact.x, exact.y)) {
    return std::vector<Qel::Point>{exact};
  }
  constexpr int kClockwise = 1;
  constexpr int kCounterClockwise = -1;
  const std::vector<Qel::Point> walk0 = Walk(start, target, kClockwise);
  std::vector<Qel::Point> walk1 = Walk(start, target, kCounterClockwise);
  std::vector<Qel::Point> path = walk0.size() < walk1.size() ? walk0 : std::move(walk1);
  path.push_back(exact);
  return path;
}
