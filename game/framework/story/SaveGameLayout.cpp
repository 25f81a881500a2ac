#include "game/framework/story/SaveGameLayout.h"

#include <cstdio>

#include "game/framework/story/NodeNames.h"
#include "game/NodeTable.h"
#include "game/framework/story/SaveFileReader.h"

namespace {

using RecordList = std::array<RoomData*, SaveGameLayout::kRecordCount>;

// The records of the node table by their place in the file; empty when two
// rows give one place different records or a place outside the list.
constexpr RecordList RecordsByPlace() {
  RecordList records{};
  for (const NodeRow& row : kNodeRows) {
    if (row.savePlace == kNoSavePlace) continue;
    if (!row.record || row.savePlace < 0 || static_cast<size_t>(row.savePlace) >= records.size()) return {};
    RoomData*& slot = records[static_cast<size_t>(row.savePlace)];
    if (slot && slot != row.record) return {};
    slot = row.record;
  }
  return records;
}

constexpr bool EveryPlaceHeld(const RecordList& records) {
  for (RoomData* record : records) {
    if (!record) return false;
  }
  return true;
}

constexpr RecordList kRecords = RecordsByPlace();
static_assert(EveryPlaceHeld(kRecords), "the node table gives every record place of the save file one record");

}  // namespace

const RecordList& SaveGameLayout::Records() { return kRecords; }

void SaveGameLayout::ResetGameState() {
  GetProgressState().Reset();
  GetInventory().Reset();
  for (RoomData* record : Records()) record->Reset();
}

SaveFileWriter SaveGameLayout::Write(int32_t nodeId, const ProgressState& progress, const Inventory& inventory,
                                     std::span<const RoomData* const> rooms) {
  SaveFileWriter writer;
  writer.WriteInt(static_cast<int32_t>(kMagic), "magic");
  writer.WriteInt(nodeId, "node");
  progress.Save(writer);
  inventory.Save(writer);
  for (const RoomData* room : rooms) {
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
    contents.rooms.back()->Reset();
    rooms.push_back(contents.rooms.back().get());
  }
  if (!ReadInto(bytes, contents.nodeId, contents.progress, contents.inventory, rooms, why)) return std::nullopt;
  return contents;
}

bool SaveGameLayout::Apply(std::span<const uint8_t> bytes, std::string* why) {
  if (!Parse(bytes, why)) return false;
  // The same bytes read into the game's own records cannot fail now.
  int32_t nodeId = 0;
  return ReadInto(bytes, nodeId, GetProgressState(), GetInventory(), Records(), why);
}
