#pragma once
// The persistent record of one room: what the room remembers across visits
// and save games. Each record class (named after its room, RoomPufkaData for
// RoomPufka) has exactly one global instance for the whole run, constructed
// with its new-game values; rooms read and write its fields directly. The save
// game calls Save, Load and Reset on all records in the file's fixed order
// (SaveGameLayout).
//
// A record names its fields once, in file order, in Sync (RecordSerializer.h);
// Save writes them (ints as 4 bytes, bytes as 1 byte), Load reads them back
// as they were written (a range tells what the game writes; a value outside
// it is noted, not refused: SaveFileReader.h). A record class derives from
// RoomRecord (RoomRecord.h), which gives it Reset (the new-game values of its
// initializers), its name and Clone:
//
//   class RoomPufkaData : public RoomRecord<RoomPufkaData> {
//    public:
//     static constexpr const char* kName = "RoomPufkaData";
//     void Sync(RecordSerializer& fields) override {
//       fields.Int(talkStage, "talkStage", 0, 2);
//     }
//     int32_t talkStage = 0;
//   };
//   inline RoomPufkaData gRoomPufkaData;

#include <memory>

#include "game/framework/story/RecordLoader.h"
#include "game/framework/story/RecordSaver.h"
#include "game/framework/story/RecordSerializer.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

class RoomData {
 public:
  virtual ~RoomData() = default;

  // The record's fields, in file order, each with its name and range.
  virtual void Sync(RecordSerializer& fields) = 0;

  void Save(SaveFileWriter& writer) const {
    RecordSaver saver(writer);
    // Saving only reads the fields.
    const_cast<RoomData*>(this)->Sync(saver);
  }
  void Load(SaveFileReader& reader) {
    RecordLoader loader(reader, GetName());
    Sync(loader);
  }
  virtual void Reset() = 0;

  // The class name ("RoomPufkaData"), for failures and the data tool.
  virtual const char* GetName() const = 0;
  // A copy to load into (the data tool shows a file without touching the
  // game's own records).
  virtual std::unique_ptr<RoomData> Clone() const = 0;

 protected:
  RoomData() = default;
  RoomData(const RoomData&) = default;
  RoomData& operator=(const RoomData&) = default;
};
