#pragma once
// What the second sub hall (node 17) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomSubHall2Data : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(buddyBrought, "buddyBrought");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    buddyBrought = reader.ReadFlag("buddyBrought");
  }
  void Reset() override { *this = RoomSubHall2Data(); }
  const char* GetName() const override { return "RoomSubHall2Data"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomSubHall2Data>(*this); }

  uint8_t buddyBrought = 0;  // Lusa came back from the buddy room while the Buddy was owned
};

inline RoomSubHall2Data gRoomSubHall2Data;
