#pragma once
// What the shark support-group room (node 6) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomToothclubData : public RoomRecord<RoomToothclubData> {
 public:
  static constexpr const char* kName = "RoomToothclubData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(introSeen, "introSeen");
    fields.Byte(reserved, "reserved");
    fields.Flag(sharkDistracted, "sharkDistracted");
  }

  uint8_t introSeen = 0;  // the shark meeting movie has been started once
  uint8_t reserved = 0;   // no meaning; saved and loaded only
  // The Buddy was used: the shark "anchor" is gone and the mask can be taken; cleared again when the chase starts
  // or the room is left through an exit.
  uint8_t sharkDistracted = 0;
};

inline RoomToothclubData gRoomToothclubData;
