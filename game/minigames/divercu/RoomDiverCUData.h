#pragma once
// What the diver close-up puzzle (node 36) remembers across visits and save games.

#include <array>
#include <cstdint>
#include <memory>

#include "game/framework/story/RoomData.h"

class RoomDiverCUData : public RoomData {
 public:
  static constexpr int kCells = 25;
  static constexpr int kEmpty = -1;
  static constexpr int kHighestTile = 23;

  void Save(SaveFileWriter& writer) const override {
    for (int32_t cell : grid) writer.WriteInt(cell, "grid");
  }
  void Load(SaveFileReader& reader) override {
    reader.SetRecord(GetName());
    for (int32_t& cell : grid) cell = reader.ReadInt("grid", kEmpty, kHighestTile);
  }
  void Reset() override { *this = RoomDiverCUData(); }
  const char* GetName() const override { return "RoomDiverCUData"; }
  std::unique_ptr<RoomData> Clone() const override { return std::make_unique<RoomDiverCUData>(*this); }

  // The 5 by 5 tile grid, row by row (row r, column c at r * 5 + c): a tile
  // number 0-23, or -1 for the empty cell. Entering the room deals a layout.
  std::array<int32_t, kCells> grid = Empty();

 private:
  static constexpr std::array<int32_t, kCells> Empty() {
    std::array<int32_t, kCells> cells{};
    cells.fill(kEmpty);
    return cells;
  }
};

inline RoomDiverCUData gRoomDiverCUData;
