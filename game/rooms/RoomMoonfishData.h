#pragma once
// What the moonfish room (node 23) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomMoonfishData : public RoomRecord<RoomMoonfishData> {
 public:
  static constexpr const char* kName = "RoomMoonfishData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(introHeard, "introHeard");
    fields.Int(stage, "stage", 0, 3);
    fields.Flag(exitScenePending, "exitScenePending");
  }

  uint8_t introHeard = 0;        // the moonfish introduction line was played
  int32_t stage = 0;             // moonfish reactions seen, 0 to 3; 3 opens the east exit
  uint8_t exitScenePending = 1;  // the first-exit scene has not been played yet
};

inline RoomMoonfishData gRoomMoonfishData;
