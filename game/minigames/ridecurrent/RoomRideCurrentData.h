#pragma once
// What the ride-the-current game (node 27) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomRideCurrentData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introHeard, "introHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introHeard = reader.ReadFlag("introHeard");
  }
  void Reset() override { *this = RoomRideCurrentData(); }
  const char* GetName() const override { return "RoomRideCurrentData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomRideCurrentData>(*this); }

  uint8_t introHeard = 0;  // the long introduction was spoken
};

inline RoomRideCurrentData gRoomRideCurrentData;
