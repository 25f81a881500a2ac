#pragma once
// Node 28 "tutorial" (tank thread): the leader fish Brom explains the game and
// points at the HUD's switch button, which flashes to show how to change
// between the two heroes. Entering it is enough to open the ocean exits of
// the second Lusa room; switching away from it makes the tank thread go on in
// the objectives room (node 29).

#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class GameTimer;
class TuliHud;

class RoomTutorial : public StoryRoom {
 public:
  static constexpr int kBromTimerMs = 4000;

  // The script's states.
  static constexpr int kExplaining = 0;  // conversation 0
  static constexpr int kPointing = 1;    // the switch flashes, "bromtimer" runs
  static constexpr int kSecondTalk = 2;  // conversation 1
  static constexpr int kFree = 3;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {
      {"explaining", kExplaining}, {"pointing", kPointing}, {"secondTalk", kSecondTalk}, {"free", kFree}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  void OnThreadSwitch() override;

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnTimerFired(GameTimer* timer) override;

 private:
  Clickable* brom_ = nullptr;
  TuliHud* hud_ = nullptr;
  GameTimer* bromTimer_ = nullptr;
};
