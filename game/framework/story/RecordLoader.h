#pragma once
// Reads a record's fields (RecordSerializer.h) from a save file as the game's
// loader does (SaveFileReader.h): values as written, zeros past the end of a
// short file; a node id that names no room leaves the field as it was, which
// is its new-game value when the caller reset the record first.

#include "game/framework/story/RecordSerializer.h"
#include "game/framework/story/SaveFileReader.h"

class RecordLoader : public RecordSerializer {
 public:
  // `record` names the record in the reader's failures.
  RecordLoader(SaveFileReader& reader, const char* record) : reader_(reader) { reader_.SetRecord(record); }

  void Int(int32_t& value, const char* name, int32_t lowest, int32_t highest) override {
    value = reader_.ReadInt(name, lowest, highest);
  }
  void Byte(uint8_t& value, const char* name) override { value = reader_.ReadByte(name); }
  void Flag(uint8_t& value, const char* name) override { value = reader_.ReadFlag(name); }
  void NodeId(int32_t& value, const char* name) override { value = reader_.ReadNodeId(name, value); }

 private:
  SaveFileReader& reader_;
};
