#pragma once
// The HUD of the converged thread: the ocean box with the Address only. Its
// box and icon show in the harbour room (node 43) alone, and so does its
// switch button, whose click the harbour room handles (SetSwitchHandler: it
// plays the thread's last movie and starts the crab game).

#include <functional>

#include "game/framework/hud/BaseHud.h"

class ConvergedHud : public BaseHud {
 public:
  explicit ConvergedHud(IHudRoom* owner);

  bool OnObjectClicked(GenericObject* object) override;
  void RefreshIcons() override;
  void LayoutIcons() override;
  void SpeakItem(int item) override;

  // What a click on the switch button does (the harbour room's switch).
  void SetSwitchHandler(std::function<void()> handler) { switchHandler_ = std::move(handler); }

 private:
  std::function<void()> switchHandler_;
};
