#pragma once
// What the sub-chase rooms (nodes 8 to 11) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomSubChaseData : public RoomRecord<RoomSubChaseData> {
 public:
  static constexpr const char* kName = "RoomSubChaseData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(chase1IntroPending, "chase1IntroPending");
    fields.Flag(chase2IntroPending, "chase2IntroPending");
    fields.Flag(chase3IntroPending, "chase3IntroPending");
    fields.Flag(hallIntroPendingFrom8, "hallIntroPendingFrom8");
    fields.Flag(hallIntroPendingFrom9, "hallIntroPendingFrom9");
    fields.Flag(hallIntroPendingFrom10, "hallIntroPendingFrom10");
    fields.Flag(grintAttacked, "grintAttacked");
  }

  uint8_t chase1IntroPending = 1;      // the arrival dialogue of node 8 has not been played
  uint8_t chase2IntroPending = 1;      // the arrival dialogue of node 9 has not been played
  uint8_t chase3IntroPending = 1;      // the arrival dialogue of node 10 has not been played
  uint8_t hallIntroPendingFrom8 = 1;   // the first hall dialogue for arrivals from node 8 has not been played
  uint8_t hallIntroPendingFrom9 = 1;   // the same for arrivals from node 9
  uint8_t hallIntroPendingFrom10 = 1;  // the same for arrivals from node 10
  uint8_t grintAttacked = 0;           // Grint appeared in a chase room and node 8 has not yet shown the recovery
};

inline RoomSubChaseData gRoomSubChaseData;
