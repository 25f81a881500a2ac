#pragma once
// What the Ostra room (node 39) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomOstraData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(ostraMet, "ostraMet");
    writer.WriteByte(calendarTaken, "calendarTaken");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    ostraMet = reader.ReadFlag("ostraMet");
    calendarTaken = reader.ReadFlag("calendarTaken");
  }
  void Reset() override { *this = RoomOstraData(); }
  const char* GetName() const override { return "RoomOstraData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomOstraData>(*this); }

  uint8_t ostraMet = 0;       // the first talk has been played
  uint8_t calendarTaken = 0;  // the Calendar was handed over
};

inline RoomOstraData gRoomOstraData;
