#pragma once
// What the Zae room (node 37) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomZaeData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(pebblePlace, "pebblePlace");
    writer.WriteByte(pearlGiven, "pearlGiven");
    writer.WriteByte(zaeMet, "zaeMet");
    writer.WriteByte(frondTaken, "frondTaken");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    pebblePlace = reader.ReadInt("pebblePlace", -1, 2);
    pearlGiven = reader.ReadFlag("pearlGiven");
    zaeMet = reader.ReadFlag("zaeMet");
    frondTaken = reader.ReadFlag("frondTaken");
  }
  void Reset() override { *this = RoomZaeData(); }
  const char* GetName() const override { return "RoomZaeData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomZaeData>(*this); }

  int32_t pebblePlace = -1;  // pebble place 0 to 2; -1 not drawn yet
  uint8_t pearlGiven = 0;    // the Pearl was given; Zae is happy
  uint8_t zaeMet = 0;        // the first talk has been played
  uint8_t frondTaken = 0;    // the frond was taken
};

inline RoomZaeData gRoomZaeData;
