#pragma once
// What the Scuvell room (node 35) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomScuvellData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteInt(pebblePlace, "pebblePlace");
    writer.WriteByte(scuvellMet, "scuvellMet");
    writer.WriteByte(diverHintHeard, "diverHintHeard");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    pebblePlace = reader.ReadInt("pebblePlace", -1, 2);
    scuvellMet = reader.ReadFlag("scuvellMet");
    diverHintHeard = reader.ReadFlag("diverHintHeard");
  }
  void Reset() override { *this = RoomScuvellData(); }
  const char* GetName() const override { return "RoomScuvellData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomScuvellData>(*this); }

  int32_t pebblePlace = -1;    // pebble place 0 to 2; -1 not drawn yet
  uint8_t scuvellMet = 0;      // the first talk has been played
  uint8_t diverHintHeard = 0;  // Scuvell told about the stuck keys; the keys or the diver then lead to the puzzle
};

inline RoomScuvellData gRoomScuvellData;
