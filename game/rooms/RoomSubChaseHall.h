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
  // The room's exits, by direction.
  static constexpr int kNorthwest = 7;
  static constexpr int kForeground = 1000;

  static constexpr RoomSubChase::Cues kFrom8 = {13130, {13140, 13150}, {13070, 13080}, {13100, 13110}};
  static constexpr RoomSubChase::Cues kFrom9 = {13360, {13370, 13380}, {13300, 13310}, {13330, 13340}};
  static constexpr RoomSubChase::Cues kFrom10 = {13530, {13540, 13550}, {13470, 13480}, {13500, 13510}};

  void BuildScene();
  void Arrived(GenericObject* body, Arrival arrival);

  int cameFrom_ = 0;
  int hallOf_ = 8;
};
