#pragma once
// What the volcano room (node 38) remembers across visits and save games.

#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomVolcanoData : public RoomData {
 public:
  void Save(SaveFileWriter& writer) const override {
    writer.WriteByte(bagGiven, "bagGiven");
    writer.WriteByte(pebblesShown, "pebblesShown");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    bagGiven = reader.ReadFlag("bagGiven");
    pebblesShown = reader.ReadFlag("pebblesShown");
  }
  void Reset() override { *this = RoomVolcanoData(); }
  const char* GetName() const override { return "RoomVolcanoData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomVolcanoData>(*this); }

  uint8_t bagGiven = 0;      // Brom has handed over the pebble bag
  // The bag was shown with all five pebbles (the filter way is open until the filter is jammed).
  uint8_t pebblesShown = 0;
};

inline RoomVolcanoData gRoomVolcanoData;
