/*
 * Fixes the order in which the game's state is laid out in a save file and moves that state both
 * ways. The node table supplies the room records, sorted by place while compiling, and Write and
 * ReadInto walk them in the same sequence after the header, progress and inventory. Loading runs
 * in two passes: Parse fills separate copies, and Apply repeats the read on the live state only
 * after that has succeeded.
 */
#include "game/framework/story/SaveGameLayout.h"

#include <cstdio>

#include "game/framework/story/NodeNames.h"
#include "game/NodeTable.h"
#include "game/framework/story/SaveFileReader.h"

namespace {

using RecordList = std::array<RoomData*, SaveGameLayout::kRecordCount>;

// The records of the node table by their place in the file, and which places
// a row holds. Places are counted rather than records tested against null: the
// undefined-behaviour sanitizer keeps the compiler from taking a global's
// address for non-null in a constant expression.
struct RecordPlaces {
  // Indexed by savePlace; an entry means something only where `held` has the same index set.
  RecordList records{};
  std::array<bool, SaveGameLayout::kRecordCount> held{};
  bool valid = true;
};

// Invalid when two rows give one place different records or a place lies
// outside the list.
constexpr RecordPlaces RecordsByPlace() {
  RecordPlaces places;
  for (const NodeRow& row : kNodeRows) {
    if (row.savePlace == kNoSavePlace) continue;
    // The sign is tested first, because the cast would turn a negative place into a huge index.
    if (row.savePlace < 0 || static_cast<size_t>(row.savePlace) >= places.records.size()) return {{}, {}, false};
    const auto place = static_cast<size_t>(row.savePlace);
    // Several rows may share a place as long as they point to the same record; it is then saved
    // once.
    if (places.held[place] && places.records[place] != row.record) return {{}, {}, false};
    places.records[place] = row.record;
    places.held[place] = true;
  }
  return places;
}

constexpr bool EveryPlaceHeld(const RecordPlaces& places) {
  if (!places.valid) return false;
  for (bool held : places.held) {
    if (!held) return false;
  }
  return true;
}

// Holds only addresses fixed at compile time, so the list is ready before any record is
// constructed. A gap or clash in the node table stops the build at the assertion below.
constexpr RecordPlaces kPlaces = RecordsByPlace();
static_assert(EveryPlaceHeld(kPlaces), "the node table gives every record place of the save file one record");

}  // namespace

const RecordList& SaveGameLayout::Records() { return kPlaces.records; }

void SaveGameLayout::ResetGameState() {
  GetProgressState().Reset();
  GetInventory().Reset();
  for (RoomData* record : Records()) record->Reset();
}

SaveFileWriter SaveGameLayout::Write(int32_t nodeId, const ProgressState& progress, const Inventory& inventory,
                                     std::span<const RoomData* const> rooms) {
  SaveFileWriter writer;
  // The order of these writes is the file format: a change here needs the same change in ReadInto,
  // or later fields are read from the wrong bytes.
  writer.WriteInt(static_cast<int32_t>(kMagic), "magic");
  writer.WriteInt(nodeId, "node");
  progress.Save(writer);
  inventory.Save(writer);
  for (const RoomData* room : rooms) {
    // A null entry writes nothing, so the records after it move up and the file comes out shorter.
    if (room) room->Save(writer);
  }
  return writer;
}

SaveFileWriter SaveGameLayout::WriteGameState(int32_t nodeId) {
  const auto& records = Records();
  return Write(nodeId, GetProgressState(), GetInventory(), std::span<const RoomData* const>(records));
}

bool SaveGameLayout::ReadInto(std::span<const uint8_t> bytes, int32_t& nodeId, ProgressState& progress,
                              Inventory& inventory, std::span<RoomData* const> rooms, std::string* why) {
  auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  // Both size tests come before any read, so only a file of exactly 303 bytes gets as far as its
  // magic number.
  if (bytes.size() < kSize) {
    return refuse("the file has " + std::to_string(bytes.size()) + " bytes, fewer than " + std::to_string(kSize));
  }
  if (bytes.size() > kSize) return refuse("the file has more than " + std::to_string(kSize) + " bytes");
  SaveFileReader reader(bytes);
  reader.SetRecord("header");
  const auto magic = static_cast<uint32_t>(reader.ReadInt("magic"));
  if (magic != kMagic) {
    char text[64];
    std::snprintf(text, sizeof text, "the magic number is 0x%08X, not 0x%08X", magic, kMagic);
    return refuse(text);
  }
  nodeId = reader.ReadNodeId("node");
  progress.Load(reader);
  inventory.Load(reader);
  for (RoomData* room : rooms) room->Load(reader);
  if (!reader.Ok()) return refuse(reader.GetError());
  return true;
}

std::optional<SaveGameLayout::Contents> SaveGameLayout::Parse(std::span<const uint8_t> bytes, std::string* why) {
  Contents contents;
  std::vector<RoomData*> rooms;
  for (const RoomData* record : Records()) {
    contents.rooms.push_back(record->Clone());
    // Clone copies the values of the game in progress; Reset replaces them with new-game values,
    // so nothing of the current game shows in the parsed contents.
    contents.rooms.back()->Reset();
    // The raw pointer aims at the record itself, not at the vector's slot, so it stays valid when
    // contents.rooms grows.
    rooms.push_back(contents.rooms.back().get());
  }
  if (!ReadInto(bytes, contents.nodeId, contents.progress, contents.inventory, rooms, why)) return std::nullopt;
  return contents;
}

// ReadInto overwrites its arguments as it goes, so a refusal halfway would leave the live state
// mixed; the trial run in Parse comes first for that reason. The node id is read and dropped here.
bool SaveGameLayout::Apply(std::span<const uint8_t> bytes, std::string* why) {
  if (!Parse(bytes, why)) return false;
  // The same bytes read into the game's own records cannot fail now.
  int32_t nodeId = 0;
  return ReadInto(bytes, nodeId, GetProgressState(), GetInventory(), Records(), why);
}
