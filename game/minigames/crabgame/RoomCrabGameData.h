#pragma once
// What the crab game (node 44) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomCrabGameData : public RoomRecord<RoomCrabGameData> {
 public:
  static constexpr const char* kName = "RoomCrabGameData";
  void Sync(RecordSerializer& fields) override { fields.Byte(reserved, "reserved"); }

  uint8_t reserved = 0;  // no meaning (the room does not use it); saved and loaded only
};

inline RoomCrabGameData gRoomCrabGameData;
