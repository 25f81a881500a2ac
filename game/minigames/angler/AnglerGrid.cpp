#include "game/minigames/angler/AnglerGrid.h"

#include <cmath>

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
  for (int column = bounds.x1 / kCellSize; column <= bounds.x2 / kCellSize; ++column) {
    for (int row = bounds.y1 / kCellSize; row <= bounds.y2 / kCellSize; ++row) Block(column, row);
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
  const int dx = x - x0;
  const int dy = y - y0;
  const int64_t d2 = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
  if (d2 == 0) return true;
  const float length = std::sqrt(static_cast<float>(d2));
  const float ux = static_cast<float>(dx) / length;
  const float uy = static_cast<float>(dy) / length;
  // The sum over all samples so far, not the current sample's own offset: the
  // test is short, and rocks just before the target go unseen.
  int64_t travelled = 0;
  for (int m = 1;; ++m) {
    const int ox = static_cast<int>(ux * static_cast<float>(kCellSize * m));
    const int oy = static_cast<int>(uy * static_cast<float>(kCellSize * m));
    if (IsBlocked((x0 + ox) / kCellSize, (y0 + oy) / kCellSize)) return false;
    travelled += static_cast<int64_t>(ox) * ox + static_cast<int64_t>(oy) * oy;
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
  const Qel::Point start = CellOf(static_cast<int>(fromX), static_cast<int>(fromY));
  const Qel::Point target(static_cast<int>(x * kCellScale), static_cast<int>(y * kCellScale));
  if ((target.x == 0 && target.y == 0) || IsBlocked(target.x, target.y)) return std::nullopt;
  const Qel::Point exact(static_cast<int>(x), static_cast<int>(y));
  if (LineOfSight(static_cast<int>(fromX), static_cast<int>(fromY), exact.x, exact.y)) {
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
