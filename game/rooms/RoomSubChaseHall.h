#pragma once
// Node 11 "subchasehall" (ocean thread): a dead end of the shark chase. It
// shows the hall beside the chase room Belvan and Lusa came from (node 8, 9
// or 10), with that hall's own lines; its only way out is the hatch
// northwest back to node 8, which is also the way Grint chases them. The
// chase itself is RoomSubChase's.

#include "game/rooms/RoomSubChase.h"

class RoomSubChaseHall : public RoomSubChase {
 public:
  RoomSubChaseHall() = default;

  void Enter() override;
  void Leave() override;

  // The chase room the hall's scene and lines belong to: 8, 9 or 10 (a
  // game that came from elsewhere shows the hall of node 8, without lines).
  int GetHallOf() const { return hallOf_; }

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;

 private:
  void BuildScene();
  void Arrived(GenericObject* body, Arrival arrival);

  int cameFrom_ = 0;
  int hallOf_ = 8;
};
