#pragma once
// The one list of a record's fields. A record (a room record, the story
// progress) names each field once, in file order, in its Sync function:
//
//   void Sync(RecordSerializer& fields) override {
//     fields.Int(talkStage, "talkStage", 0, 2);   // 4 bytes in [0, 2]
//     fields.Flag(glorpoMet, "glorpoMet");        // 1 byte, 0 or 1
//   }
//
// and each use of the record is a serializer walking that list: RecordSaver
// writes the fields, RecordLoader reads them back (noting values out of range),
// RecordField finds one by its name (the game driver's "set record").

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

class RecordSerializer {
 public:
  static constexpr int32_t kAnyInt = std::numeric_limits<int32_t>::min();

  virtual ~RecordSerializer() = default;

  // A 4-byte value in [lowest, highest]; any value without a range.
  virtual void Int(int32_t& value, const char* name, int32_t lowest = kAnyInt,
                   int32_t highest = std::numeric_limits<int32_t>::max()) = 0;
  // A byte of any value.
  virtual void Byte(uint8_t& value, const char* name) = 0;
  // A byte that is 0 or 1.
  virtual void Flag(uint8_t& value, const char* name) = 0;
  // A 4-byte id of the node table.
  virtual void NodeId(int32_t& value, const char* name) = 0;

  // Every value of an array under one name, in index order.
  template <size_t count>
  void Ints(std::array<int32_t, count>& values, const char* name, int32_t lowest, int32_t highest) {
    for (int32_t& value : values) Int(value, name, lowest, highest);
  }
};
