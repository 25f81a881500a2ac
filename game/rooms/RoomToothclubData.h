#pragma once
// What the shark support-group room (node 6) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomToothclubData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introSeen, "introSeen");
    writer.WriteByte(reserved, "reserved");
    writer.WriteByte(sharkDistracted, "sharkDistracted");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introSeen = reader.ReadFlag("introSeen");
    reserved = reader.ReadByte("reserved");
    sharkDistracted = reader.ReadFlag("sharkDistracted");
  }
  void Reset() override { *this = RoomToothclubData(); }
  const char* GetName() const override { return "RoomToothclubData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomToothclubData>(*this); }

  uint8_t introSeen = 0;        // the shark meeting movie has been started once
  uint8_t reserved = 0;         // no meaning; saved and loaded only
  // The Buddy was used: the shark "anchor" is gone and the mask can be taken; cleared again when the chase starts
  // or the room is left through an exit.
  uint8_t sharkDistracted = 0;
};

inline RoomToothclubData gRoomToothclubData;
