#pragma once
// What the crab game (node 44) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomCrabGameData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(reserved, "reserved");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    reserved = reader.ReadByte("reserved");
  }
  void Reset() override { *this = RoomCrabGameData(); }
  const char* GetName() const override { return "RoomCrabGameData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomCrabGameData>(*this); }

  uint8_t reserved = 0;  // no meaning (the room does not use it); saved and loaded only
};

inline RoomCrabGameData gRoomCrabGameData;
