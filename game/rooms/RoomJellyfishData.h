#pragma once
// What the jellyfish field room (node 24) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomJellyfishData : public RoomRecord<RoomJellyfishData> {
 public:
  static constexpr const char* kName = "RoomJellyfishData";
  void Sync(RecordSerializer& fields) override {
    fields.Int(reserved, "reserved");
    fields.Flag(trenchSeen, "trenchSeen");
    fields.Byte(reserved2, "reserved2");
  }
  // The first int keeps its value: the new-game reset leaves it alone.
  void Reset() override {
    const int32_t kept = reserved;
    RoomRecord::Reset();
    reserved = kept;
  }

  int32_t reserved = 0;    // no meaning; saved and loaded only, and kept by Reset
  uint8_t trenchSeen = 0;  // story movie 6 was started
  uint8_t reserved2 = 0;   // no meaning; saved and loaded only
};

inline RoomJellyfishData gRoomJellyfishData;
