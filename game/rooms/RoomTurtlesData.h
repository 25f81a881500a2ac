#pragma once
// What the sea-turtles room (node 26) remembers across visits and save games.

#include <cstdint>

#include "game/framework/story/RoomRecord.h"

class RoomTurtlesData : public RoomRecord<RoomTurtlesData> {
 public:
  static constexpr const char* kName = "RoomTurtlesData";
  void Sync(RecordSerializer& fields) override {
    fields.Flag(rescueSeen, "rescueSeen");
    fields.Flag(torvoMet, "torvoMet");
  }

  uint8_t rescueSeen = 0;  // story movie 7 was started
  uint8_t torvoMet = 0;    // Torvo's first-meeting lines were played
};

inline RoomTurtlesData gRoomTurtlesData;
