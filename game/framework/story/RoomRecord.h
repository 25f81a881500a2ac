#pragma once
// What every room record class shares (RoomData.h): `Record` is the class
// itself, with its name in `Record::kName` and its new-game values in its
// member initializers.

#include <memory>

#include "game/framework/story/RoomData.h"

template <class Record>
class RoomRecord : public RoomData {
 public:
  void Reset() override { static_cast<Record&>(*this) = Record(); }
  const char* GetName() const override { return Record::kName; }
  std::unique_ptr<RoomData> Clone() const override {
    return std::make_unique<Record>(static_cast<const Record&>(*this));
  }
};
