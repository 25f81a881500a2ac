#pragma once
// What the angler chase (node 22) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomAnglerData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introHeard, "introHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introHeard = reader.ReadFlag("introHeard");
  }
  void Reset() override { *this = RoomAnglerData(); }
  const char* GetName() const override { return "RoomAnglerData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomAnglerData>(*this); }

  uint8_t introHeard = 0;  // the long introduction was spoken; later visits speak the short one
};

inline RoomAnglerData gRoomAnglerData;
