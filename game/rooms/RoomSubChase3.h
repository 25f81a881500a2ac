#pragma once
// Node 10 "subchase3" (ocean thread): third room of the shark chase:
// the way on east to the torpedo room, the hall north; Grint chases Belvan and Lusa back west to node 8.
// Only a swim-in from node 9 plays the arrival dialogue, once; in a
// later visit the room keeps waiting for it, so Space does nothing. The
// chase itself is RoomSubChase's.

#include "game/rooms/RoomSubChase.h"

class RoomSubChase3 : public RoomSubChase {
 public:
  RoomSubChase3() = default;

  void Enter() override;
  void Leave() override;

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;

 private:
  // The room's exits, by direction.
  static constexpr int kWest = 6;

  static constexpr RoomSubChase::Cues kCues = {12870, {12880, 12890}, {12810, 12820}, {12840, 12850}};
};
