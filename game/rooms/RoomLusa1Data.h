#pragma once
// What the first Lusa room (node 4) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomLusa1Data : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introSeen, "introSeen");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introSeen = reader.ReadFlag("introSeen");
  }
  void Reset() override { *this = RoomLusa1Data(); }
  const char* GetName() const override { return "RoomLusa1Data"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomLusa1Data>(*this); }

  uint8_t introSeen = 0;  // the start movie and the opening meeting have been started once
};

inline RoomLusa1Data gRoomLusa1Data;
