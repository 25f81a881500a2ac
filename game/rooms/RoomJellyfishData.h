#pragma once
// What the jellyfish field room (node 24) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomJellyfishData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(reserved, "reserved");
    writer.WriteByte(trenchSeen, "trenchSeen");
    writer.WriteByte(reserved2, "reserved2");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    reserved = reader.ReadInt("reserved");
    trenchSeen = reader.ReadFlag("trenchSeen");
    reserved2 = reader.ReadByte("reserved2");
  }
  // The first int keeps its value: the new-game reset leaves it alone.
  void Reset() override {
    trenchSeen = 0;
    reserved2 = 0;
  }
  const char* GetName() const override { return "RoomJellyfishData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomJellyfishData>(*this); }

  int32_t reserved = 0;    // no meaning; saved and loaded only, and kept by Reset
  uint8_t trenchSeen = 0;  // story movie 6 was started
  uint8_t reserved2 = 0;   // no meaning; saved and loaded only
};

inline RoomJellyfishData gRoomJellyfishData;
