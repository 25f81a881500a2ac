#pragma once
// Node 45 "scoop" (converged thread): Tuli, Belvan and Lusa meet again. The
// first frame starts Belvan's and Lusa's reunion lines (no one swims in);
// then Tuli swims in, Lusa swims off east, and a diver's net ("scoop")
// comes down and scoops up the groupers ("grouper1", "grouper2"); Tuli and
// Belvan talk it over and swim out north, and the turn-fish game (node 46)
// follows. No HUD, no record. Space skips the long talk after the scoop
// straight to the turn-fish game; during the reunion lines it stops them as
// in every room (the script goes on from their end).

#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class GameSound;

class RoomScoop : public StoryRoom {
 public:
  // The steps of the script (the room's state).
  static constexpr int kTuliArrives = 0;  // Tuli in, Lusa off, the net shown
  static constexpr int kReunion = 1;      // Belvan's and Lusa's lines
  static constexpr int kScoop = 4;        // the net scoops the groupers
  static constexpr int kTalk = 5;         // Tuli and Belvan talk it over
  static constexpr int kSwimOut = 6;      // the pair swims out north
  static constexpr int kDone = 7;         // the turn-fish game asked for
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {
      {"tuliArrives", kTuliArrives}, {"reunion", kReunion}, {"scoop", kScoop}, {"talk", kTalk},
      {"swimOut", kSwimOut},         {"done", kDone}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnDialogueFinished() override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  static constexpr int kTuliSlot = 0;
  static constexpr int kBelvanSlot = 1;
  static constexpr int kLusaSlot = 2;
  // The room's exits, by direction.
  static constexpr int kNorth = 0;
  static constexpr SpecialSequence kTuliSwimsIn{16};
  static constexpr SpecialSequence kLusaSwimsOff{7};

  void Step(int step);
  // A body or head of one of the three characters.
  bool IsCharacterPart(const GenericObject* object) const;

  Clickable* tuli_ = nullptr;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  GenericObject* scoop_ = nullptr;
  GenericObject* grouper1_ = nullptr;
  GenericObject* grouper2_ = nullptr;
  GameSound* grouperSounds_ = nullptr;
  GameSound* oceanSounds_ = nullptr;
};
