#pragma once
// The HUD of the ocean thread (Belvan and Lusa): the Mask, the Address and the
// Buddy. The Buddy can be held and given; the Mask and the Address are only
// described. The switch button goes to the tank thread's last room.

#include "game/framework/hud/BaseHud.h"

class BelvanHud : public BaseHud {
 public:
  static constexpr int kBuddyCursor = 21;

  explicit BelvanHud(IHudRoom* owner);

  bool OnObjectClicked(GenericObject* object) override;
  void RefreshIcons() override;
  void LayoutIcons() override;
  void SpeakItem(int item) override;
};
