#pragma once
// What the chest close-up (node 33) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomChestCUData : public RoomRecord<RoomChestCUData> {
 public:
  static constexpr const char* kName = "RoomChestCUData";
  void Sync(RecordSerializer& fields) override { fields.Int(keyHole, "keyHole", -1, 4); }

  int32_t keyHole = -1;  // which of the five key holes (0 to 4) the lock shows; -1 not chosen yet
};

inline RoomChestCUData gRoomChestCUData;
