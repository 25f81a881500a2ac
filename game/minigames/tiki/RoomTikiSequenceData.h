#pragma once
// What the tiki pattern game (node 42) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomTikiSequenceData : public RoomRecord<RoomTikiSequenceData> {
 public:
  static constexpr const char* kName = "RoomTikiSequenceData";
  void Sync(RecordSerializer& fields) override { fields.Flag(introHeard, "introHeard"); }

  uint8_t introHeard = 0;  // the long introduction was spoken
};

inline RoomTikiSequenceData gRoomTikiSequenceData;
