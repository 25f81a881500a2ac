#pragma once
// Node 9 "subchase2" (ocean thread): second room of the shark chase:
// the way on east to the third room, the hall north; Grint chases Belvan and Lusa back west to node 8.
// Only a swim-in from node 8 plays the arrival dialogue, once; in a
// later visit the room keeps waiting for it, so Space does nothing. The
// chase itself is RoomSubChase's.

#include "game/rooms/RoomSubChase.h"

class RoomSubChase2 : public RoomSubChase {
 public:
  RoomSubChase2() = default;

  void Enter() override;
  void Leave() override;

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;

 private:
  // The room's exits, by direction.
  static constexpr int kWest = 6;

  static constexpr RoomSubChase::Cues kCues = {12650, {12660, 12670}, {12590, 12600}, {12620, 12630}};
};
