#pragma once
// What the Zae room (node 37) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomZaeData : public RoomRecord<RoomZaeData> {
 public:
  static constexpr const char* kName = "RoomZaeData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(pebblePlace, "pebblePlace", -1, 2);
    fields.Flag(pearlGiven, "pearlGiven");
    fields.Flag(zaeMet, "zaeMet");
    fields.Flag(frondTaken, "frondTaken");
  }

  int32_t pebblePlace = -1;  // pebble place 0 to 2; -1 not drawn yet
  uint8_t pearlGiven = 0;    // the Pearl was given; Zae is happy
  uint8_t zaeMet = 0;        // the first talk has been played
  uint8_t frondTaken = 0;    // the frond was taken
};

inline RoomZaeData gRoomZaeData;
