#pragma once
// What the filter puzzle (node 41) remembers across visits and save games.

#include <array>
#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomFilterData : public RoomData {
 public:
  static constexpr int kPebbles = 5;

  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introHeard, "introHeard");
    for (int32_t pebble : present) writer.WriteInt(pebble, "present");
    writer.WriteInt(remaining, "remaining");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introHeard = reader.ReadFlag("introHeard");
    for (int32_t& pebble : present) pebble = reader.ReadInt("present", 0, 1);
    remaining = reader.ReadInt("remaining", 0, kPebbles);
  }
  void Reset() override { *this = RoomFilterData(); }
  const char* GetName() const override { return "RoomFilterData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomFilterData>(*this); }

  uint8_t introHeard = 0;  // the introduction was spoken
  // Per pebble, in pebble order: 1 while it is still to be thrown.
  std::array<int32_t, kPebbles> present{1, 1, 1, 1, 1};
  int32_t remaining = kPebbles;  // pebbles still to be thrown
};

inline RoomFilterData gRoomFilterData;
