#pragma once
// What the angler chase (node 22) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomAnglerData : public RoomRecord<RoomAnglerData> {
 public:
  static constexpr const char* kName = "RoomAnglerData";
  void Sync(RecordSerializer& fields) override { fields.Flag(introHeard, "introHeard"); }

  uint8_t introHeard = 0;  // the long introduction was spoken; later visits speak the short one
};

inline RoomAnglerData gRoomAnglerData;
