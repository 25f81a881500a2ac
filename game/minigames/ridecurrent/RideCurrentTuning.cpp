#include "game/minigames/ridecurrent/RideCurrentTuning.h"

#include "game/framework/shell/FatalError.h"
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

[[noreturn]] void Unusable(const std::string& roomName, const char* key, const char* why) {
  FatalError::Throw("Room %s has an unusable key '%s': %s", roomName.c_str(), key, why);
}

}  // namespace

RideCurrentTuning RideCurrentTuning::Read(const MiniGameRoom& room) {
  RideCurrentTuning tuning;
  tuning.tuliSpeed = room.TuningInt(kTuliSpeed, kDefaultFishSpeed);
  tuning.lusaSpeed = room.TuningInt(kLusaSpeed, kDefaultFishSpeed);
  tuning.riverLeft = room.RequireTuningInts(kLeftLane, 2)[1];
  tuning.riverRight = room.RequireTuningInts(kRightLane, 1)[0];
  tuning.laneCount = room.RequireTuningInt(kNumberLanes);
  tuning.maxObstacles = room.RequireTuningInt(kMaxObstacles);
  const std::vector<int> vertical = room.RequireTuningInts(kVerticalLimit, 2);
  tuning.verticalMin = vertical[0];
  tuning.verticalMax = vertical[1];
  tuning.fastThreshold = room.RequireTuningInt(kFastThreshold);
  tuning.fastSpeedBonus = room.RequireTuningInt(kFastSpeedBonus);
  tuning.Check(room.GetName());
  return tuning;
}

void RideCurrentTuning::Check(const std::string& roomName) const {
  if (laneCount <= 0) Unusable(roomName, kNumberLanes, "the current needs at least one lane");
  if (riverRight <= riverLeft) Unusable(roomName, kRightLane, "the right bank must lie right of the left bank");
  if (LaneWidth() <= 0) Unusable(roomName, kNumberLanes, "more lanes than the current is wide");
  if (maxObstacles <= 0) Unusable(roomName, kMaxObstacles, "at least one obstacle must float at once");
  if (verticalMax < verticalMin) Unusable(roomName, kVerticalLimit, "the lower limit lies above the upper one");
}
