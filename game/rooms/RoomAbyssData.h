#pragma once
// What the abyss room (node 21) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomAbyssData : public RoomRecord<RoomAbyssData> {
 public:
  static constexpr const char* kName = "RoomAbyssData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(readMaskSeen, "readMaskSeen");
    fields.Flag(introHeard, "introHeard");
  }

  uint8_t readMaskSeen = 0;  // the mask-reading movie (3) was started
  uint8_t introHeard = 0;    // the abyss introduction conversation (0) was started
};

inline RoomAbyssData gRoomAbyssData;
