#pragma once
// Writes a record's fields (RecordSerializer.h) to a save file, each under its
// name: ints as 4 bytes, bytes as 1 byte.

#include "game/framework/story/RecordSerializer.h"
#include "game/framework/story/SaveFileWriter.h"

class RecordSaver : public RecordSerializer {
 public:
  explicit RecordSaver(SaveFileWriter& writer) : writer_(writer) {}

  void Int(int32_t& value, const char* name, int32_t /*lowest*/, int32_t /*highest*/) override {
    writer_.WriteInt(value, name);
  }
  void Byte(uint8_t& value, const char* name) override { writer_.WriteByte(value, name); }
  void Flag(uint8_t& value, const char* name) override { writer_.WriteByte(value, name); }
  void NodeId(int32_t& value, const char* name) override { writer_.WriteInt(value, name); }

 private:
  SaveFileWriter& writer_;
};
