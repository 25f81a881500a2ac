#pragma once
// What the sea-turtles room (node 26) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomTurtlesData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(rescueSeen, "rescueSeen");
    writer.WriteByte(torvoMet, "torvoMet");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    rescueSeen = reader.ReadFlag("rescueSeen");
    torvoMet = reader.ReadFlag("torvoMet");
  }
  void Reset() override { *this = RoomTurtlesData(); }
  const char* GetName() const override { return "RoomTurtlesData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomTurtlesData>(*this); }

  uint8_t rescueSeen = 0;  // story movie 7 was started
  uint8_t torvoMet = 0;    // Torvo's first-meeting lines were played
};

inline RoomTurtlesData gRoomTurtlesData;
