#pragma once
// What the Glorpo room (node 31) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomGlorpoData : public RoomRecord<RoomGlorpoData> {
 public:
  static constexpr const char* kName = "RoomGlorpoData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(pebblePlace, "pebblePlace", -1, 2);
    fields.Flag(glorpoMet, "glorpoMet");
    fields.Flag(messageGiven, "messageGiven");
  }

  int32_t pebblePlace = -1;  // pebble place 0 to 2; -1 not drawn yet
  uint8_t glorpoMet = 0;     // the first talk with Glorpo has been played
  uint8_t messageGiven = 0;  // the Message was given; Glorpo is happy
};

inline RoomGlorpoData gRoomGlorpoData;
