#pragma once
// What the Glorpo room (node 31) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomGlorpoData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(pebblePlace, "pebblePlace");
    writer.WriteByte(glorpoMet, "glorpoMet");
    writer.WriteByte(messageGiven, "messageGiven");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    pebblePlace = reader.ReadInt("pebblePlace", -1, 2);
    glorpoMet = reader.ReadFlag("glorpoMet");
    messageGiven = reader.ReadFlag("messageGiven");
  }
  void Reset() override { *this = RoomGlorpoData(); }
  const char* GetName() const override { return "RoomGlorpoData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomGlorpoData>(*this); }

  int32_t pebblePlace = -1;  // pebble place 0 to 2; -1 not drawn yet
  uint8_t glorpoMet = 0;     // the first talk with Glorpo has been played
  uint8_t messageGiven = 0;  // the Message was given; Glorpo is happy
};

inline RoomGlorpoData gRoomGlorpoData;
