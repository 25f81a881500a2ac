#pragma once
// Node 12 "subchasetorpedo" (ocean thread): the end of the shark chase. Nobody
// is shown: Grint comes at once (no roar, no lines) and bites the torpedo
// tube, the Mask is lost on the way in, and when his animation ends the
// story goes on at the edge of the abyss (node 20). The chase itself is
// RoomSubChase's.

#include "game/rooms/RoomSubChase.h"

class RoomSubChaseTorpedo : public RoomSubChase {
 public:
  RoomSubChaseTorpedo() = default;

  void Enter() override;
  void Leave() override;

 protected:
  void OnObjectSequenceEnded(GenericObject* object) override;
};
