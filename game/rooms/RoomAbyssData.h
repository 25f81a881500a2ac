#pragma once
// What the abyss room (node 21) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomAbyssData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(readMaskSeen, "readMaskSeen");
    writer.WriteByte(introHeard, "introHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    readMaskSeen = reader.ReadFlag("readMaskSeen");
    introHeard = reader.ReadFlag("introHeard");
  }
  void Reset() override { *this = RoomAbyssData(); }
  const char* GetName() const override { return "RoomAbyssData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomAbyssData>(*this); }

  uint8_t readMaskSeen = 0;  // the mask-reading movie (3) was started
  uint8_t introHeard = 0;    // the abyss introduction conversation (0) was started
};

inline RoomAbyssData gRoomAbyssData;
