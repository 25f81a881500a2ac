#pragma once
// What the save game keeps for the turn-fish game (node 46): nothing. The record
// holds its place in the save file's order.

#include <memory>

#include "game/framework/story/RoomData.h"

class RoomTurnfishData : public RoomData {
 public:
  void Save(SaveFileWriter& /*writer*/) const override {}
  void Load(SaveFileReader& reader) override { reader.SetRecord(GetName()); }
  void Reset() override {}
  const char* GetName() const override { return "RoomTurnfishData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomTurnfishData>(*this); }
};

inline RoomTurnfishData gRoomTurnfishData;
