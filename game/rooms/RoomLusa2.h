#pragma once
// Node 5 "lusa2" (ocean thread), the second meeting room. Until the tank
// thread's tutorial is done its ocean exits stay closed and the HUD's switch
// button leads to the tutorial room (node 28) and flashes to send the player
// there. Remembers nothing of its own.

#include "game/framework/nodes/StoryRoom.h"

class BelvanHud;
class Clickable;

class RoomLusa2 : public StoryRoom {
 public:
  static constexpr SpecialSequence kPointingSequence{21};

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kFirstTalk = 1;  // conversation 0
  static constexpr int kPointing = 2;   // at the switch button
  static constexpr int kFree = 3;
  static constexpr int kRemark = 4;
  static constexpr int kLeaving = 5;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn}, {"firstTalk", kFirstTalk},
                                              {"pointing", kPointing},     {"free", kFree},
                                              {"remark", kRemark},         {"leaving", kLeaving}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnObjectSequenceLooped(GenericObject* object) override;

 private:
  // The room's exits, by direction.
  static constexpr int kNortheast = 1;
  static constexpr int kNorthwest = 7;

  void SkipToFree();
  // 0 for Belvan's body, 1 for Lusa's, else -1.
  int SlotOf(const GenericObject* body) const;

  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  BelvanHud* hud_ = nullptr;
  int arrivals_ = 0;
  int specialsEnded_ = 0;
};
