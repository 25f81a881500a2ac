/*
 * Turns the game's state into the bytes of a save file and back. The room records are sorted by
 * their place in the node table at compile time, and that one list gives the order for resetting,
 * writing and reading. Loading has two ways in, Parse and Apply: both let HasMagic refuse the
 * bytes first, then hand ReadInto objects in their new-game state. Parse fills separate copies,
 * while Apply overwrites the running game.
 */
#include "game/saves/SaveGameLayout.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/nodetable/NodeTable.h"

namespace {

using RecordList = std::array<RoomData*, SaveGameLayout::kRecordCount>;

// The records of the node table by their place in the file, and which places
// a row holds. Places are counted rather than records tested against null: the
// undefined-behaviour sanitizer keeps the compiler from taking a global's
// address for non-null in a constant expression.
struct RecordPlaces {
  RecordList records{};
  std::array<bool, SaveGameLayout::kRecordCount> held{};
  bool valid = true;
};

// Invalid when two rows give one place different records or a place lies
// outside the list.
constexpr RecordPlaces RecordsByPlace() {
  RecordPlaces places;
  for (const NodeRow& row : kNodeRows) {
    // Rows without a place are left out of the file. Several rows may name one place if they share
    // its record; a different record there, or a place such as 26 in a list that runs from 0 to
    // 25, makes the whole result invalid.
    if (row.savePlace == kNoSavePlace) continue;
    if (row.savePlace < 0 || static_cast<size_t>(row.savePlace) >= places.records.size()) return {{}, {}, false};
    const auto place = static_cast<size_t>(row.savePlace);
    if (places.held[place] && places.records[place] != row.record) return {{}, {}, false};
    places.records[place] = row.record;
    places.held[place] = true;
  }
  return places;
}

// Finds the gaps RecordsByPlace lets through: if no row named place 7, held[7] would still be
// false here.
constexpr bool EveryPlaceHeld(const RecordPlaces& places) {
  if (!places.valid) return false;
  for (bool held : places.held) {
    if (!held) return false;
  }
  return true;
}

constexpr RecordPlaces kPlaces = RecordsByPlace();
// Stops the build on a bad table. The loops over Records() call through each pointer without a
// null test, so an unfilled place must not get as far as running code.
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
  // The order of these calls is the file's layout. Nothing in the file marks where a part begins,
  // so ReadInto has to read the parts in the same order.
  SaveFileWriter writer;
  writer.WriteInt(static_cast<int32_t>(kMagic), "magic");
  writer.WriteInt(nodeId, "node");
  progress.Save(writer);
  inventory.Save(writer);
  for (const RoomData* room : rooms) {
    // A null entry writes no bytes, which moves every later record forward from where ReadInto
    // takes it; a loadable file needs the full list.
    if (room) room->Save(writer);
  }
  return writer;
}

SaveFileWriter SaveGameLayout::WriteGameState(int32_t nodeId) {
  const auto& records = Records();
  // The explicit span makes the records const for Write without copying the list.
  return Write(nodeId, GetProgressState(), GetInventory(), std::span<const RoomData* const>(records));
}

bool SaveGameLayout::HasMagic(std::span<const uint8_t> bytes, std::string* why) {
  if (bytes.size() < kMagicSize) {
    if (why) *why = "the file has " + std::to_string(bytes.size()) + " bytes, too few to hold the magic number";
    return false;
  }
  Qel::ByteReader reader(bytes);
  const uint32_t magic = reader.U32();
  if (magic == kMagic) return true;
  if (why) {
    // The text is 46 characters and a terminator, so it fits.
    char text[64];
    std::snprintf(text, sizeof text, "the magic number is 0x%08X, not 0x%08X", magic, kMagic);
    *why = text;
  }
  return false;
}

std::vector<std::string> SaveGameLayout::ReadInto(std::span<const uint8_t> bytes, int32_t& nodeId,
                                                  ProgressState& progress, Inventory& inventory,
                                                  std::span<RoomData* const> rooms) {
  // Extra bytes are cut off before the reader sees them: 400 bytes become 303, while 100 stay 100
  // and make the reader short.
  SaveFileReader reader(bytes.first(std::min(bytes.size(), kSize)));
  reader.SetRecord("header");
  // The value is dropped, as HasMagic has tested it; the read moves the reader on to the node id.
  reader.ReadInt("magic");
  nodeId = reader.ReadInt("node");
  progress.Load(reader);
  inventory.Load(reader);
  for (RoomData* room : rooms) room->Load(reader);

  std::vector<std::string> notes;
  if (bytes.size() > kSize) {
    notes.push_back("the file is longer than " + std::to_string(kSize) + " bytes: the rest is ignored");
  } else if (reader.IsShort()) {
    notes.push_back("the file is short: " + std::to_string(bytes.size()) + " of " + std::to_string(kSize) +
                    " bytes, ending in " + reader.GetFirstMissing() + "; the missing values read as 0");
  }
  if (nodeId != Node::kNone && ShownNode(nodeId) == Node::kNone) {
    notes.push_back("header.node is " + std::to_string(nodeId) + ", which names no room: the slot shows none");
  }
  notes.insert(notes.end(), reader.GetNotes().begin(), reader.GetNotes().end());
  return notes;
}

std::optional<SaveGameLayout::Contents> SaveGameLayout::Parse(std::span<const uint8_t> bytes, std::string* why) {
  if (!HasMagic(bytes, why)) return std::nullopt;
  Contents contents;
  std::vector<RoomData*> rooms;
  for (const RoomData* record : Records()) {
    // Cloning gives each place its own kind of record. The reset then clears what came over from
    // the running game, which would otherwise show through in a field the load leaves alone.
    contents.rooms.push_back(record->Clone());
    contents.rooms.back()->Reset();
    // Borrowed pointers for ReadInto; contents.rooms owns the clones.
    rooms.push_back(contents.rooms.back().get());
  }
  contents.notes = ReadInto(bytes, contents.nodeId, contents.progress, contents.inventory, rooms);
  return contents;
}

bool SaveGameLayout::Apply(std::span<const uint8_t> bytes, std::string* why, std::vector<std::string>* notes) {
  // Has to come before the reset, or a refused file would cost the player the running game.
  if (!HasMagic(bytes, why)) return false;
  ResetGameState();
  int32_t nodeId = 0;
  std::vector<std::string> found = ReadInto(bytes, nodeId, GetProgressState(), GetInventory(), Records());
  if (notes) *notes = std::move(found);
  return true;
}

int SaveGameLayout::ShownNode(int32_t nodeId) { return NodeIDToString(nodeId) ? nodeId : Node::kNone; }
