#pragma once
// The tuning of the ride-the-current game, from the keys of its room data
// "RideCurrentData": the fishes' speeds, the current's banks and lanes, how
// many obstacles float at once, Tuli's vertical range and the speed-up of the
// obstacles while he swims high.

#include <string>

class MiniGameRoom;

struct RideCurrentTuning {
  static constexpr int kDefaultFishSpeed = 70;

  // "TuliSpeed", "LusaSpeed": the first value (70 without the key).
  int tuliSpeed = kDefaultFishSpeed;
  int lusaSpeed = kDefaultFishSpeed;
  // Second value of "LeftLane", first of "RightLane": the current's banks.
  int riverLeft = 0;
  int riverRight = 0;
  // "NumberLanes": n lanes give n + 1 lane slots.
  int laneCount = 0;
  // "MaxObsOnScreen".
  int maxObstacles = 0;
  // "VerticalLimit": Tuli's y range.
  int verticalMin = 0;
  int verticalMax = 0;
  // "FastThreshold": above this y (a smaller y) the obstacles speed up, by up
  // to "FastSpeedBonus" at verticalMin.
  int fastThreshold = 0;
  int fastSpeedBonus = 0;

  // The keys of the room's data; fatal, naming the key, when one the game
  // needs is missing or unusable (no lanes, banks the wrong way round, no
  // obstacles on screen, an empty vertical range).
  static RideCurrentTuning Read(const MiniGameRoom& room);
  // The checks of Read on values already read, reported by the room.
  void Check(const MiniGameRoom& room) const;
  // Width of one lane.
  int LaneWidth() const { return laneCount > 0 ? (riverRight - riverLeft) / laneCount : 0; }
};
