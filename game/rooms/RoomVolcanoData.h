#pragma once
// What the volcano room (node 38) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomVolcanoData : public RoomRecord<RoomVolcanoData> {
 public:
  static constexpr const char* kName = "RoomVolcanoData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(bagGiven, "bagGiven");
    fields.Flag(pebblesShown, "pebblesShown");
  }

  uint8_t bagGiven = 0;  // Brom has handed over the pebble bag
  // The bag was shown with all five pebbles (the filter way is open until the filter is jammed).
  uint8_t pebblesShown = 0;
};

inline RoomVolcanoData gRoomVolcanoData;
