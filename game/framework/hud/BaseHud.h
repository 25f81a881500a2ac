#pragma once
// What the three inventory HUDs of the story rooms share: the inventory box
// with the item icons, the thread-switch button (and its flashing twin), the
// quit-to-sign-in and replay buttons, and the holding of an item as the
// cursor. Clicking an item icon either describes the item aloud or picks it
// up (SelectItem); the next click anywhere lands on the full-screen
// "giveitem" area, which offers the item to the room (IHudRoom::UseItem) and
// describes it when the room does not use it.
//
// The HUD owns every object it makes and mounts the database "Hud" while it
// exists. Times are game-clock milliseconds. BelvanHud, TuliHud and
// ConvergedHud add their icons, their layout, item selection and lines.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/hud/Hud.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/GameButton.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/InventoryItem.h"

class IHudRoom;

class BaseHud : public Hud {
 public:
  static constexpr int kNoItem = InventoryItem::kNone;
  static constexpr int kFlashMs = 4000;
  static constexpr int kBlinkSoundMs = 300;

  BaseHud(const std::string& name, IHudRoom* owner);
  ~BaseHud() override;

  void Update() override;
  // The HUD's own buttons and the give-item area; true takes the click.
  bool OnObjectClicked(GenericObject* object) override;

  // Shows the icons of the owned items that are not held (and starts the
  // pick-up animation of the item picked up last).
  virtual void RefreshIcons() = 0;
  virtual void LayoutIcons() = 0;
  // While an item is held; nothing by default.
  virtual void DisableIcons() {}
  virtual void EnableIcons() {}
  // The item's spoken line (nothing while the room's dialogue plays).
  virtual void SpeakItem(int item) = 0;

  // Makes the box, the buttons, the give-item area, the blink sound, and
  // loads the item captions "hudCC" into the room's captions.
  void Build(const std::string& boxImage, const std::string& switchImage);
  // The icon "inv<image>" of an item, showing that image.
  Clickable* AddItemIcon(const std::string& image, int item);
  // LayoutIcons, then the buttons in their places.
  void LayoutButtons();
  // Holds the item as the cursor `cursorId` until the next click.
  void SelectItem(int item, int cursorId);
  void SwitchThread(int nodeId);
  // Hides both switch buttons for the rest of the room.
  void HideSwitchButton();
  void ShowSwitchFlash();
  void HideSwitchFlash();
  // ms > 0: the switch button flashes for 4000 ms every ms; 0: never. Ignored
  // while the switch is hidden for good or flashing.
  void SetSwitchBlinkInterval(int ms);

  IHudRoom* GetOwner() const { return owner_; }
  int GetHeldItem() const { return heldItem_; }
  Ambient* GetBox() const { return box_.get(); }
  GameButton* GetSwitchButton() const { return switchButton_.get(); }
  GameButton* GetSwitchFlashButton() const { return switchFlash_.get(); }
  GameButton* GetExitButton() const { return exitButton_.get(); }
  GameButton* GetReplayButton() const { return replayButton_.get(); }
  Clickable* GetGiveItem() const { return giveItem_.get(); }
  // The icon of an item in this HUD; null when it has none.
  Clickable* GetIcon(int item) const;
  const std::vector<std::unique_ptr<Clickable>>& GetIcons() const { return icons_; }
  bool IsSwitchVisible() const { return switchVisible_; }
  bool IsFlashing() const { return flashing_; }
  bool IsFlashArmed() const { return flashArmed_; }
  int GetFlashInterval() const { return flashInterval_; }

 protected:
  bool IsSwitchButton(const GenericObject* object) const;
  // The captioned line of a cue ("hudSnd<cue>", "ZORB_<cue>"), unless the
  // room's dialogue plays.
  void SpeakCue(int cue);
  // Consumes Inventory lastPicked: the pick-up sound `soundName` and the
  // icon's pick-up sequence, when this HUD has an icon for the item.
  void PlayPickUp(const char* soundName);
  // The pick-up sequence of an item's icon (1 unless a HUD says otherwise).
  virtual int PickUpSequence(int item) const;

 private:
  void SetButtonsEnabled(bool enabled);

  int heldItem_ = kNoItem;
  std::unique_ptr<Ambient> box_;
  std::unique_ptr<GameButton> switchButton_;
  std::unique_ptr<GameButton> switchFlash_;
  IHudRoom* owner_;
  std::unique_ptr<GameButton> exitButton_;
  std::unique_ptr<GameButton> replayButton_;
  std::unique_ptr<Clickable> giveItem_;
  bool switchVisible_ = true;
  bool flashing_ = false;
  int nextBlinkSound_ = 0;
  std::unique_ptr<GameSound> blinkSound_;
  bool flashArmed_ = false;
  int nextFlash_ = 0;
  int flashEnd_ = 0;
  int flashInterval_ = 10000;
  std::vector<std::unique_ptr<Clickable>> icons_;
  std::array<Clickable*, InventoryItem::kCount> iconForItem_{};
};
