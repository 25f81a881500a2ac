#pragma once
// What the bubble-catch game (node 34) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomBubbleCatchData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(entered, "entered");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    entered = reader.ReadFlag("entered");
  }
  void Reset() override { *this = RoomBubbleCatchData(); }
  const char* GetName() const override { return "RoomBubbleCatchData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomBubbleCatchData>(*this); }

  uint8_t entered = 0;  // set on every entry
};

inline RoomBubbleCatchData gRoomBubbleCatchData;
