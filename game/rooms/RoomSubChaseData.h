#pragma once
// What the sub-chase rooms (nodes 8 to 11) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomSubChaseData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(chase1IntroPending, "chase1IntroPending");
    writer.WriteByte(chase2IntroPending, "chase2IntroPending");
    writer.WriteByte(chase3IntroPending, "chase3IntroPending");
    writer.WriteByte(hallIntroPendingFrom8, "hallIntroPendingFrom8");
    writer.WriteByte(hallIntroPendingFrom9, "hallIntroPendingFrom9");
    writer.WriteByte(hallIntroPendingFrom10, "hallIntroPendingFrom10");
    writer.WriteByte(grintAttacked, "grintAttacked");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    chase1IntroPending = reader.ReadFlag("chase1IntroPending");
    chase2IntroPending = reader.ReadFlag("chase2IntroPending");
    chase3IntroPending = reader.ReadFlag("chase3IntroPending");
    hallIntroPendingFrom8 = reader.ReadFlag("hallIntroPendingFrom8");
    hallIntroPendingFrom9 = reader.ReadFlag("hallIntroPendingFrom9");
    hallIntroPendingFrom10 = reader.ReadFlag("hallIntroPendingFrom10");
    grintAttacked = reader.ReadFlag("grintAttacked");
  }
  void Reset() override { *this = RoomSubChaseData(); }
  const char* GetName() const override { return "RoomSubChaseData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomSubChaseData>(*this); }

  uint8_t chase1IntroPending = 1;      // the arrival dialogue of node 8 has not been played
  uint8_t chase2IntroPending = 1;      // the arrival dialogue of node 9 has not been played
  uint8_t chase3IntroPending = 1;      // the arrival dialogue of node 10 has not been played
  uint8_t hallIntroPendingFrom8 = 1;   // the first hall dialogue for arrivals from node 8 has not been played
  uint8_t hallIntroPendingFrom9 = 1;   // the same for arrivals from node 9
  uint8_t hallIntroPendingFrom10 = 1;  // the same for arrivals from node 10
  uint8_t grintAttacked = 0;           // Grint appeared in a chase room and node 8 has not yet shown the recovery
};

inline RoomSubChaseData gRoomSubChaseData;
