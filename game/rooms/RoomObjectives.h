#pragma once
// Node 29 "objectives" (tank thread): Brom gives Tuli the bracelet and the
// task; Tuli then swims out southwest on his own.

#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class TuliHud;

class RoomObjectives : public StoryRoom {
 public:
  static constexpr int kSouthwest = 5;

  // The script's states.
  static constexpr int kTask = 0;       // conversation 0
  static constexpr int kBromGives = 1;  // kBromFetchesBracelet
  static constexpr int kTuliTakes = 2;  // kTuliTakesBracelet, kBromGivesBracelet
  static constexpr int kLastWords = 3;  // conversation 1
  static constexpr int kLeaving = 5;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"task", kTask},
                                              {"bromGives", kBromGives},
                                              {"tuliTakes", kTuliTakes},
                                              {"lastWords", kLastWords},
                                              {"leaving", kLeaving}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;

 private:
  static constexpr int kTuliSlot = 0;
  static constexpr int kBromSlot = 1;
  // The bracelet changes fins: Brom fetches it, hands it over as Tuli takes it.
  static constexpr SpecialSequence kBromFetchesBracelet{5};
  static constexpr SpecialSequence kBromGivesBracelet{6};
  static constexpr SpecialSequence kTuliTakesBracelet{21};

  Clickable* tuli_ = nullptr;
  Clickable* brom_ = nullptr;
  TuliHud* hud_ = nullptr;
};
