/*
 * Reads the ride's tuning from the room's data and refuses values the game cannot work with. Read
 * takes each key with its allowed range, then calls Check for the rules that join several values.
 * The fish speeds have a default; the other keys are required.
 */
#include "game/minigames/ridecurrent/RideCurrentTuning.h"

#include "base/DataLimits.h"
#include "game/minigames/MiniGameRoom.h"

namespace {

constexpr const char* kTuliSpeed = "tulispeed";
constexpr const char* kLusaSpeed = "lusaspeed";
constexpr const char* kLeftLane = "leftlane";
constexpr const char* kRightLane = "rightlane";
constexpr const char* kNumberLanes = "numberlanes";
constexpr const char* kMaxObstacles = "maxobsonscreen";
constexpr const char* kVerticalLimit = "verticallimit";
constexpr const char* kFastThreshold = "fastthreshold";
constexpr const char* kFastSpeedBonus = "fastspeedbonus";

}  // namespace

RideCurrentTuning RideCurrentTuning::Read(const MiniGameRoom& room) {
  using Qel::DataLimit::kCoordinate;
  using Qel::DataLimit::kSpeed;
  RideCurrentTuning tuning;
  tuning.tuliSpeed = room.TuningInt(kTuliSpeed, kDefaultFishSpeed, 0, kSpeed);
  tuning.lusaSpeed = room.TuningInt(kLusaSpeed, kDefaultFishSpeed, 0, kSpeed);
  // Two values are asked for because the bank is the second one; the right bank is the first of
  // its key.
  tuning.riverLeft = room.RequireTuningInts(kLeftLane, 2, -kCoordinate, kCoordinate)[1];
  tuning.riverRight = room.RequireTuningInts(kRightLane, 1, -kCoordinate, kCoordinate)[0];
  // The current needs at least one lane, and one obstacle afloat at once.
  tuning.laneCount = room.RequireTuningInt(kNumberLanes, 1, kCoordinate);
  tuning.maxObstacles = room.RequireTuningInt(kMaxObstacles, 1, Qel::DataLimit::kCount);
  const std::vector<int> vertical = room.RequireTuningInts(kVerticalLimit, 2, -kCoordinate, kCoordinate);
  tuning.verticalMin = vertical[0];
  tuning.verticalMax = vertical[1];
  tuning.fastThreshold = room.RequireTuningInt(kFastThreshold, -kCoordinate, kCoordinate);
  tuning.fastSpeedBonus = room.RequireTuningInt(kFastSpeedBonus, -kSpeed, kSpeed);
  // Comes last, since it compares values that must all have been read.
  tuning.Check(room);
  return tuning;
}

void RideCurrentTuning::Check(const MiniGameRoom& room) const {
  // Tested before the lane width, which reversed banks would also spoil, so that the right key is
  // named.
  if (riverRight <= riverLeft) room.BadTuning(kRightLane, "must lie right of the left bank");
  // Whole-number division: 600 pixels and 700 lanes give a width of 0.
  if (LaneWidth() <= 0) room.BadTuning(kNumberLanes, "gives more lanes than the current is wide");
  // Equal limits pass; SteerTuli's clamp needs only that the lower bound is not the greater.
  if (verticalMax < verticalMin) room.BadTuning(kVerticalLimit, "has its lower limit above the upper one");
}
