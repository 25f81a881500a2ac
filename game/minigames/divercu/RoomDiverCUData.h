#pragma once
// What the diver close-up puzzle (node 36) remembers across visits and save games.

#include <array>
#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomDiverCUData : public RoomRecord<RoomDiverCUData> {
 public:
  static constexpr const char* kName = "RoomDiverCUData";
  static constexpr int kCells = 25;
  static constexpr int kEmpty = -1;
  static constexpr int kHighestTile = 23;

  void Sync(RecordSerializer& fields) override { fields.Ints(grid, "grid", kEmpty, kHighestTile); }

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
