#pragma once
// What the jellyfish hopping game (node 25) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomJellyfishGameData : public RoomRecord<RoomJellyfishGameData> {
 public:
  static constexpr const char* kName = "RoomJellyfishGameData";
  void Sync(RecordSerializer& fields) override { fields.Flag(firstVisitDone, "firstVisitDone"); }

  uint8_t firstVisitDone = 0;  // the game was visited once (the first-visit lines were spoken)
};

inline RoomJellyfishGameData gRoomJellyfishGameData;
