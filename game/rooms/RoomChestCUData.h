#pragma once
// What the chest close-up (node 33) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomChestCUData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(keyHole, "keyHole");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    keyHole = reader.ReadInt("keyHole", -1, 4);
  }
  void Reset() override { *this = RoomChestCUData(); }
  const char* GetName() const override { return "RoomChestCUData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomChestCUData>(*this); }

  int32_t keyHole = -1;  // which of the five key holes (0 to 4) the lock shows; -1 not chosen yet
};

inline RoomChestCUData gRoomChestCUData;
