#pragma once
// What the Scuvell room (node 35) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomScuvellData : public RoomRecord<RoomScuvellData> {
 public:
  static constexpr const char* kName = "RoomScuvellData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(pebblePlace, "pebblePlace", -1, 2);
    fields.Flag(scuvellMet, "scuvellMet");
    fields.Flag(diverHintHeard, "diverHintHeard");
  }

  int32_t pebblePlace = -1;    // pebble place 0 to 2; -1 not drawn yet
  uint8_t scuvellMet = 0;      // the first talk has been played
  uint8_t diverHintHeard = 0;  // Scuvell told about the stuck keys; the keys or the diver then lead to the puzzle
};

inline RoomScuvellData gRoomScuvellData;
