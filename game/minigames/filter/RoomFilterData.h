#pragma once
// What the filter puzzle (node 41) remembers across visits and save games.

#include <array>
#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomFilterData : public RoomRecord<RoomFilterData> {
 public:
  static constexpr const char* kName = "RoomFilterData";
  static constexpr int kPebbles = 5;

  void Sync(RecordSerializer& fields) override {
    fields.Flag(introHeard, "introHeard");
    fields.Ints(present, "present", 0, 1);
    fields.Int(remaining, "remaining", 0, kPebbles);
  }

  static constexpr int32_t kPresent = 1;

  // A pebble is still to be thrown when its value is 1; any other value a
  // save file holds counts as thrown.
  bool IsPresent(int pebble) const { return present[pebble] == kPresent; }

  uint8_t introHeard = 0;  // the introduction was spoken
  // Per pebble, in pebble order: 1 while it is still to be thrown.
  std::array<int32_t, kPebbles> present{1, 1, 1, 1, 1};
  int32_t remaining = kPebbles;  // pebbles still to be thrown
};

inline RoomFilterData gRoomFilterData;
