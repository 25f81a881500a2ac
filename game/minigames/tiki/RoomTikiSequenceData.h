#pragma once
// What the tiki pattern game (node 42) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomTikiSequenceData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introHeard, "introHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introHeard = reader.ReadFlag("introHeard");
  }
  void Reset() override { *this = RoomTikiSequenceData(); }
  const char* GetName() const override { return "RoomTikiSequenceData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomTikiSequenceData>(*this); }

  uint8_t introHeard = 0;  // the long introduction was spoken
};

inline RoomTikiSequenceData gRoomTikiSequenceData;
