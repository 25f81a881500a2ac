#pragma once
// What the save game keeps for the turn-fish game (node 46): nothing. The record
// holds its place in the save file's order.

#include "game/framework/story/RoomRecord.h"

class RoomTurnfishData : public RoomRecord<RoomTurnfishData> {
 public:
  static constexpr const char* kName = "RoomTurnfishData";
  void Sync(RecordSerializer& /*fields*/) override {}
};

inline RoomTurnfishData gRoomTurnfishData;
