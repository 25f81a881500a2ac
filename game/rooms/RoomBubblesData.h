#pragma once
// What the Bubbles room (node 32) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomBubblesData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(pebblePlace, "pebblePlace");
    writer.WriteByte(bubblesMet, "bubblesMet");
    writer.WriteByte(exitHintHeard, "exitHintHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    pebblePlace = reader.ReadInt("pebblePlace", -1, 2);
    bubblesMet = reader.ReadFlag("bubblesMet");
    exitHintHeard = reader.ReadFlag("exitHintHeard");
  }
  void Reset() override { *this = RoomBubblesData(); }
  const char* GetName() const override { return "RoomBubblesData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomBubblesData>(*this); }

  int32_t pebblePlace = -1;   // pebble place 0 to 2; -1 not drawn yet
  uint8_t bubblesMet = 0;     // the first talk has been played
  uint8_t exitHintHeard = 0;  // the way-out line was heard; "fakeexit" then leaves at once
};

inline RoomBubblesData gRoomBubblesData;
