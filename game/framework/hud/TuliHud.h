#pragma once
// The HUD of the tank thread (Tuli): the bracelet with its six charms, the
// pebble bag with its five pebbles, and the Keys, Bubble, Pearl, Message,
// Calendar and Frond. A charm picks up the bracelet, a pebble picks up the
// bag; while something is held every icon is disabled. The switch button goes
// to the ocean thread's last room.

#include "game/framework/hud/BaseHud.h"

class TuliHud : public BaseHud {
 public:
  static constexpr int kMessageCursor = 13;
  static constexpr int kBubbleCursor = 14;
  static constexpr int kPearlCursor = 15;
  static constexpr int kKeysCursor = 16;
  static constexpr int kBraceletCursor = 18;
  static constexpr int kCalendarCursor = 19;
  static constexpr int kPebbleBagCursor = 20;
  static constexpr int kFrondCursor = 22;

  explicit TuliHud(IHudRoom* owner);

  bool OnObjectClicked(GenericObject* object) override;
  void RefreshIcons() override;
  void LayoutIcons() override;
  void DisableIcons() override;
  void EnableIcons() override;
  void SpeakItem(int item) override;

 protected:
  // The Scuvell charm's pick-up sequence is 3 while the Glorpo charm sits on it.
  int PickUpSequence(int item) const override;

 private:
  // The item an icon stands for when it is held (a charm holds the bracelet,
  // a pebble the bag); kNoItem for objects that are no icon.
  int HeldItemOf(const GenericObject* object) const;
};
