#pragma once
// Node 13 "sub1" (ocean thread): the first room inside the sunken submarine,
// with the submarine rooms' script and sound (SubRoom). Its entrance depends
// on where the characters come from: from the right side of the first hall
// they turn in by their special sequence 14; from the halls otherwise the
// hatch "hatch" opens (sound "hatch") while they swim in. Entering marks
// ProgressState::sub1Visited. Remembers nothing of its own.

#include "game/rooms/SubRoom.h"

class RoomSub1 : public SubRoom {
 public:
  static constexpr SpecialSequence kTurnInSequence{14};
  static constexpr int kHatchOpens = 1;

  // The script's states.
  static constexpr int kSpecialEntrance = 1;  // turning in from the first hall's right side
  static constexpr int kFree = 2;
  static constexpr int kTalking = 3;
  static constexpr int kLeaving = 4;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"entering", kEntering},
                                              {"specialEntrance", kSpecialEntrance},
                                              {"free", kFree},
                                              {"talking", kTalking},
                                              {"leaving", kLeaving}};

  RoomSub1();
  void Enter() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSpecialEnded(GenericObject* body) override;
};
