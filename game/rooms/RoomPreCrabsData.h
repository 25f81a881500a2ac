#pragma once
// What the harbour room (node 43) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomPreCrabsData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(pairTalked, "pairTalked");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    pairTalked = reader.ReadFlag("pairTalked");
  }
  void Reset() override { *this = RoomPreCrabsData(); }
  const char* GetName() const override { return "RoomPreCrabsData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomPreCrabsData>(*this); }

  uint8_t pairTalked = 0;  // Belvan or Lusa has been clicked once (the first remarks differ)
};

inline RoomPreCrabsData gRoomPreCrabsData;
