#pragma once
// What the Pufka room (node 30) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomPufkaData : public RoomRecord<RoomPufkaData> {
 public:
  static constexpr const char* kName = "RoomPufkaData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(talkStage, "talkStage", 0, 2);
    fields.Int(pebblePlace, "pebblePlace", -1, 2);
  }

  int32_t talkStage = 0;     // 0 Pufka not met, 1 Pufka has asked (the reminder timer runs), 2 charm given
  int32_t pebblePlace = -1;  // which of the three pebble places (0 to 2) hides the pebble; -1 not drawn yet
};

inline RoomPufkaData gRoomPufkaData;
