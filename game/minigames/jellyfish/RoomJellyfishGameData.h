#pragma once
// What the jellyfish hopping game (node 25) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomJellyfishGameData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(firstVisitDone, "firstVisitDone");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    firstVisitDone = reader.ReadFlag("firstVisitDone");
  }
  void Reset() override { *this = RoomJellyfishGameData(); }
  const char* GetName() const override { return "RoomJellyfishGameData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomJellyfishGameData>(*this); }

  uint8_t firstVisitDone = 0;  // the game was visited once (the first-visit lines were spoken)
};

inline RoomJellyfishGameData gRoomJellyfishGameData;
