#pragma once
// Node 8 "subchase1" (ocean thread): the first room of the shark chase in the
// sunken submarine, where the chase starts and where Belvan and Lusa come to
// again after Grint chased them out of any chase room. The hatch opens when
// they come back from the hall. The chase itself is RoomSubChase's.

#include "game/rooms/RoomSubChase.h"

class RoomSubChase1 : public RoomSubChase {
 public:
  static constexpr SpecialSequence kRecoverySequence{20};

  RoomSubChase1() = default;

  void Enter() override;
  void Leave() override;

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;

 private:
  // The room's exits, by direction.
  static constexpr int kNorthwest = 7;
  static constexpr int kHatchOpens = 1;

  static constexpr RoomSubChase::Cues kCues = {12450, {12460, 12470}, {12390, 12400}, {12420, 12430}};

  void Arrived(GenericObject* body, Arrival arrival);
};
