#pragma once
// The persistent record of one room: what the room remembers across visits
// and save games. Each record class (named after its room, RoomPufkaData for
// RoomPufka) has exactly one global instance for the whole run, constructed
// with its new-game values; rooms read and write its fields directly. The save
// game calls Save, Load and Reset on all records in the file's fixed order
// (SaveGameLayout).
//
// Save writes the fields in their order (ints as 4 bytes, bytes as 1 byte);
// Load reads them back and checks their ranges (a value out of range fails
// the reader, and the loading copy is thrown away); Reset stores the
// new-game values.

#include <memory>

#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

class RoomData {
 public:
  virtual ~RoomData() = default;

  virtual void Save(SaveFileWriter& writer) const = 0;
  virtual void Load(SaveFileReader& reader) = 0;
  virtual void Reset() = 0;

  // The class name ("RoomPufkaData"), for failures and the data tool.
  virtual const char* GetName() const = 0;
  // A copy to load into, so a file is checked whole before any state changes.
  virtual std::unique_ptr<RoomData> Clone() const = 0;

 protected:
  RoomData() = default;
  RoomData(const RoomData&) = default;
  RoomData& operator=(const RoomData&) = default;
};
