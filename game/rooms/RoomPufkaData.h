#pragma once
// What the Pufka room (node 30) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomPufkaData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(talkStage, "talkStage");
    writer.WriteInt(pebblePlace, "pebblePlace");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    talkStage = reader.ReadInt("talkStage", 0, 2);
    pebblePlace = reader.ReadInt("pebblePlace", -1, 2);
  }
  void Reset() override { *this = RoomPufkaData(); }
  const char* GetName() const override { return "RoomPufkaData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomPufkaData>(*this); }

  int32_t talkStage = 0;     // 0 Pufka not met, 1 Pufka has asked (the reminder timer runs), 2 charm given
  int32_t pebblePlace = -1;  // which of the three pebble places (0 to 2) hides the pebble; -1 not drawn yet
};

inline RoomPufkaData gRoomPufkaData;
