#pragma once
// What the Ostra room (node 39) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomOstraData : public RoomRecord<RoomOstraData> {
 public:
  static constexpr const char* kName = "RoomOstraData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(ostraMet, "ostraMet");
    fields.Flag(calendarTaken, "calendarTaken");
  }

  uint8_t ostraMet = 0;       // the first talk has been played
  uint8_t calendarTaken = 0;  // the Calendar was handed over
};

inline RoomOstraData gRoomOstraData;
