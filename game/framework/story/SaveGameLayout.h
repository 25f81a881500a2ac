#pragma once
// The one description of a save file ("SaveGame0.sav" to "SaveGame7.sav"),
// used by the game and by the data tool: little-endian, no padding, 303
// bytes:
//
//   0    u32  magic 0xDB00000D
//   4    i32  the node current when saving (read only to show the slot)
//   8    70   ProgressState::Save (its node fields, flags and counters)
//   78   26   Inventory::Save (22 owned bytes, lastPicked)
//   102  201  the 26 room records of Records(), in their places of the node
//             table (NodeTable.h)
//
// A file is taken only whole: its size, magic, node ids and every field's
// range are checked before anything of it reaches the game's state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/RoomData.h"
#include "game/framework/story/SaveFileWriter.h"

class SaveGameLayout {
 public:
  static constexpr uint32_t kMagic = 0xDB00000Du;
  static constexpr size_t kSize = 303;
  static constexpr size_t kRecordCount = 26;
  static constexpr size_t kProgressOffset = 8;
  static constexpr size_t kInventoryOffset = 78;
  static constexpr size_t kRecordsOffset = 102;

  // What a save file holds, read into copies of the game's records.
  struct Contents {
    uint32_t magic = kMagic;
    int32_t nodeId = 0;
    ProgressState progress;
    Inventory inventory;
    std::vector<std::unique_ptr<RoomData>> rooms;  // in Records() order
  };

  // The game's 26 room records, in file order.
  static const std::array<RoomData*, kRecordCount>& Records();
  // New-game values for the game's progress, inventory, then every record.
  static void ResetGameState();

  // A save file of the given state (records in Records() order).
  static SaveFileWriter Write(int32_t nodeId, const ProgressState& progress, const Inventory& inventory,
                              std::span<const RoomData* const> rooms);
  // A save file of the game's own state.
  static SaveFileWriter WriteGameState(int32_t nodeId);

  // The file's contents when the game would take it; otherwise nothing, with
  // the reason in `why`.
  static std::optional<Contents> Parse(std::span<const uint8_t> bytes, std::string* why = nullptr);
  // Puts a file that Parse takes into the game's progress, inventory and room
  // records; a file it refuses changes nothing (false, with the reason).
  static bool Apply(std::span<const uint8_t> bytes, std::string* why = nullptr);

 private:
  static bool ReadInto(std::span<const uint8_t> bytes, int32_t& nodeId, ProgressState& progress,
                       Inventory& inventory, std::span<RoomData* const> rooms, std::string* why);
};
