#pragma once
// What the bubble-catch game (node 34) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomBubbleCatchData : public RoomRecord<RoomBubbleCatchData> {
 public:
  static constexpr const char* kName = "RoomBubbleCatchData";
  void Sync(RecordSerializer& fields) override { fields.Flag(entered, "entered"); }

  uint8_t entered = 0;  // set on every entry
};

inline RoomBubbleCatchData gRoomBubbleCatchData;
