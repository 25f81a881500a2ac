#pragma once
// What the first Lusa room (node 4) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomLusa1Data : public RoomRecord<RoomLusa1Data> {
 public:
  static constexpr const char* kName = "RoomLusa1Data";
  void Sync(RecordSerializer& fields) override { fields.Flag(introSeen, "introSeen"); }

  uint8_t introSeen = 0;  // the start movie and the opening meeting have been started once
};

inline RoomLusa1Data gRoomLusa1Data;
