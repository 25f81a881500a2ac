#pragma once
// The one description of a save file ("SaveGame0.sav" to "SaveGame7.sav"),
// used by the game and by the data tool: little-endian, no padding, 303
// bytes:
//
//   0    u32  magic 0xDB00000D
//   4    i32  the node current when saving (read only to show the slot)
//   8    68   ProgressState::Save (its node fields, flags and counters)
//   76   26   Inventory::Save (22 owned bytes, lastPicked)
//   102  201  the 26 room records of Records(), in their places of the node
//             table (NodeTable.h)
//
// The game loads a file as its loader always has: the magic is the one check;
// a short file gives its present values and zeros for the rest, a longer one
// its first 303 bytes. Values are taken as written, except a node id that
// names no room (the game could not show it): that field keeps its new-game
// value. What the loader met that the game would not write is kept as notes
// (SaveFileReader.h).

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
  static constexpr size_t kMagicSize = 4;
  static constexpr size_t kSize = 303;
  static constexpr size_t kRecordCount = 26;
  static constexpr size_t kProgressOffset = 8;
  static constexpr size_t kInventoryOffset = 76;
  static constexpr size_t kRecordsOffset = 102;

  // What a save file holds, read into copies of the game's records as the
  // game loads it.
  struct Contents {
    uint32_t magic = kMagic;
    int32_t nodeId = 0;  // as written
    ProgressState progress;
    Inventory inventory;
    std::vector<std::unique_ptr<RoomData>> rooms;  // in Records() order
    // The file's shortness (or length) first, then each value noted by the
    // reader; empty for a file the game wrote.
    std::vector<std::string> notes;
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

  // The file begins with the magic; otherwise false, with the reason in `why`
  // (another first word, or too few bytes to hold one).
  static bool HasMagic(std::span<const uint8_t> bytes, std::string* why = nullptr);
  // The file's contents as the game loads it; nothing for a file without the
  // magic (the reason in `why`).
  static std::optional<Contents> Parse(std::span<const uint8_t> bytes, std::string* why = nullptr);
  // Loads a file into the game's progress, inventory and room records (set to
  // their new-game values first, which a node field naming no room keeps); a
  // file without the magic changes nothing (false, with the reason). The
  // notes of the load go to `notes`.
  static bool Apply(std::span<const uint8_t> bytes, std::string* why = nullptr,
                    std::vector<std::string>* notes = nullptr);
  // The node a slot shows for its save: the node id at offset 4, or
  // Node::kNone when it names no room.
  static int ShownNode(int32_t nodeId);

 private:
  static std::vector<std::string> ReadInto(std::span<const uint8_t> bytes, int32_t& nodeId, ProgressState& progress,
                                           Inventory& inventory, std::span<RoomData* const> rooms);
};
