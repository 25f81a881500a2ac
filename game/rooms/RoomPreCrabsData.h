#pragma once
// What the harbour room (node 43) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomPreCrabsData : public RoomRecord<RoomPreCrabsData> {
 public:
  static constexpr const char* kName = "RoomPreCrabsData";
  void Sync(RecordSerializer& fields) override { fields.Flag(pairTalked, "pairTalked"); }

  uint8_t pairTalked = 0;  // Belvan or Lusa has been clicked once (the first remarks differ)
};

inline RoomPreCrabsData gRoomPreCrabsData;
