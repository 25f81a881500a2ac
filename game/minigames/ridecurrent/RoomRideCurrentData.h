#pragma once
// What the ride-the-current game (node 27) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomRideCurrentData : public RoomRecord<RoomRideCurrentData> {
 public:
  static constexpr const char* kName = "RoomRideCurrentData";
  void Sync(RecordSerializer& fields) override { fields.Flag(introHeard, "introHeard"); }

  uint8_t introHeard = 0;  // the long introduction was spoken
};

inline RoomRideCurrentData gRoomRideCurrentData;
