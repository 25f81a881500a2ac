#pragma once
// What the second sub hall (node 17) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomSubHall2Data : public RoomRecord<RoomSubHall2Data> {
 public:
  static constexpr const char* kName = "RoomSubHall2Data";
  void Sync(RecordSerializer& fields) override { fields.Flag(buddyBrought, "buddyBrought"); }

  uint8_t buddyBrought = 0;  // Lusa came back from the buddy room while the Buddy was owned
};

inline RoomSubHall2Data gRoomSubHall2Data;
