#pragma once
// The shaped pebble hidden in a tank character's room. Each of those rooms
// hides one of the five pebbles at one of three places of its room data (the
// key "pebblepos": three points, x y x y x y); which place is drawn once per
// game and kept in the room's record. Picking it up needs the pebble bag:
// with the bag the pebble vanishes into it, without the bag it only wobbles.
// Once the filter has been entered no pebble is placed anywhere.
//
// A room names its pebble (item, sprite, conversation base) and calls:
//   OnTxtLine    from its own OnTxtLine (takes the "pebblepos" line)
//   Place        in Enter, after its characters, with its record's field
//   IsPebble     to tell a click on the pebble, then Click
//   Remove       in Leave (the destructor removes it too)

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "QelSDK/src/geometry/Point.h"

class Clickable;
class GenericObject;
class RoomNode;

class HiddenPebble {
 public:
  static constexpr int kPlaces = 3;
  static constexpr int kDepth = 1;
  static constexpr int kRolloverCursor = 1;  // hilightarrow
  static constexpr int kPickedSequence = 1;
  static constexpr int kWobbleSequence = 2;

  // `depth`: the pebble's depth in the room (most rooms lay it at kDepth).
  HiddenPebble(int item, std::string sprite, int conversationBase, int depth = kDepth);
  ~HiddenPebble();
  HiddenPebble(const HiddenPebble&) = delete;
  HiddenPebble& operator=(const HiddenPebble&) = delete;

  // True when the line was "pebblepos" (read here; missing points are 0 0).
  bool OnTxtLine(const char* key, const char* value);
  // Creates the pebble in `room` unless the filter was entered or the pebble
  // is already owned; draws `place` (0 to 2) when it is still -1.
  void Place(RoomNode& room, int32_t& place);
  bool IsPebble(const GenericObject* object) const;
  // The click on the pebble: into the bag (the next of the pebble
  // conversations: base + pebbles owned) or a wobble (the base conversation).
  void Click(RoomNode& room);
  // Takes the pebble out of the room and deletes it.
  void Remove();

  Clickable* GetObject() const { return pebble_.get(); }
  const Qel::Point& GetPlace(int index) const { return places_[static_cast<size_t>(index)]; }

 private:
  int item_;
  std::string sprite_;
  int conversationBase_;
  int depth_;
  std::array<Qel::Point, kPlaces> places_{};
  RoomNode* room_ = nullptr;
  std::unique_ptr<Clickable> pebble_;
};
