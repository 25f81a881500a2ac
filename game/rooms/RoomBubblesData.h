#pragma once
// What the Bubbles room (node 32) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomBubblesData : public RoomRecord<RoomBubblesData> {
 public:
  static constexpr const char* kName = "RoomBubblesData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(pebblePlace, "pebblePlace", -1, 2);
    fields.Flag(bubblesMet, "bubblesMet");
    fields.Flag(exitHintHeard, "exitHintHeard");
  }

  int32_t pebblePlace = -1;   // pebble place 0 to 2; -1 not drawn yet
  uint8_t bubblesMet = 0;     // the first talk has been played
  uint8_t exitHintHeard = 0;  // the way-out line was heard; "fakeexit" then leaves at once
};

inline RoomBubblesData gRoomBubblesData;
