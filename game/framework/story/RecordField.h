#pragma once
// One field of a record (RecordSerializer.h) found by its name, to read or to
// change it within what the game itself writes: a value outside the field's
// range (or a node id naming no room) is refused. Fields of an array share a
// name; reading gives the first, changing changes them all.
//
//   RecordField field("stage");
//   record.Sync(field);                  // finds it
//   field.Found(), field.Value()
//   RecordField::Set(record, "stage", 3)  // false: no such field, or out of range

#include <cstdint>
#include <string>
#include <utility>

#include "game/framework/story/NodeNames.h"
#include "game/framework/story/RecordSerializer.h"

class RecordField : public RecordSerializer {
 public:
  explicit RecordField(std::string name) : name_(std::move(name)) {}
  RecordField(std::string name, int32_t newValue) : name_(std::move(name)), newValue_(newValue), setting_(true) {}

  // Changes the field of that name of any record with a Sync function.
  template <typename Record>
  static bool Set(Record& record, const std::string& name, int32_t value) {
    RecordField check(name, value);
    check.checkOnly_ = true;
    record.Sync(check);
    if (!check.found_ || check.refused_) return false;
    RecordField change(name, value);
    record.Sync(change);
    return true;
  }

  bool Found() const { return found_; }
  int32_t Value() const { return value_; }

  void Int(int32_t& value, const char* name, int32_t lowest, int32_t highest) override {
    Visit(value, name, newValue_ >= lowest && newValue_ <= highest);
  }
  void Byte(uint8_t& value, const char* name) override { Visit(value, name, newValue_ >= 0 && newValue_ <= 255); }
  void Flag(uint8_t& value, const char* name) override { Visit(value, name, newValue_ == 0 || newValue_ == 1); }
  void NodeId(int32_t& value, const char* name) override { Visit(value, name, NodeIDToString(newValue_) != nullptr); }

 private:
  template <typename Value>
  void Visit(Value& value, const char* name, bool allowed) {
    if (name_ != name) return;
    if (!found_) value_ = value;
    found_ = true;
    if (!setting_) return;
    if (!allowed) {
      refused_ = true;
      return;
    }
    if (!checkOnly_) value = static_cast<Value>(newValue_);
  }

  std::string name_;
  int32_t newValue_ = 0;
  bool setting_ = false;
  bool checkOnly_ = false;
  bool found_ = false;
  bool refused_ = false;
  int32_t value_ = 0;
};
