#pragma once
// What the moonfish room (node 23) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomMoonfishData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(introHeard, "introHeard");
    writer.WriteInt(stage, "stage");
    writer.WriteByte(exitScenePending, "exitScenePending");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    introHeard = reader.ReadFlag("introHeard");
    stage = reader.ReadInt("stage", 0, 3);
    exitScenePending = reader.ReadFlag("exitScenePending");
  }
  void Reset() override { *this = RoomMoonfishData(); }
  const char* GetName() const override { return "RoomMoonfishData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomMoonfishData>(*this); }

  uint8_t introHeard = 0;        // the moonfish introduction line was played
  int32_t stage = 0;             // moonfish reactions seen, 0 to 3; 3 opens the east exit
  uint8_t exitScenePending = 1;  // the first-exit scene has not been played yet
};

inline RoomMoonfishData gRoomMoonfishData;
