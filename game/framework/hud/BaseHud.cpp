/*
 * Runs the inventory bar that the story HUDs build on, mainly as two small state machines. Holding
 * an item starts in SelectItem, which disables the buttons and shows a full-screen click area; the
 * next click on that area reaches OnObjectClicked, which offers the item to the room and restores
 * the bar. Flashing of the thread-switch button is timed in Update, which swaps the button with
 * its flashing twin. Derived HUDs call Build before using the parts and supply the icon layout,
 * refresh and spoken lines.
 */
#include "game/framework/hud/BaseHud.h"

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/hud/IHudRoom.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/Inventory.h"

namespace {

// The values rank box, icons, buttons and give-item area in that order; keep the area beyond the
// others, since it must catch clicks made over them.
constexpr int kButtonDepth = 9997;
constexpr int kBoxDepth = 9994;
constexpr int kGiveItemDepth = 9998;
constexpr int kIconDepth = 9996;
constexpr int kRolloverArrow = 1;

std::unique_ptr<GameButton> MakeButton(const std::string& name, const std::string& image) {
  auto button = std::make_unique<GameButton>(name, image, SpriteObject::kGameClock);
  button->SetZ(kButtonDepth);
  button->SetRolloverCursor(kRolloverArrow);
  button->SetClickSound("buttonDown");
  button->SetPosition(0.0f, 0.0f);
  return button;
}

}  // namespace

BaseHud::BaseHud(const std::string& name, IHudRoom* owner) : Hud(name), owner_(owner) {
  // Mounted in the constructor so that the images and sounds named in Build can be found; the
  // destructor unmounts it last, after the objects are gone.
  Qel::GetDatabaseManager()->AddDatabase("Hud");
}

BaseHud::~BaseHud() {
  if (blinkSound_) blinkSound_->Stop();
  blinkSound_.reset();
  // Objects are taken off the HUD before they are deleted, because the base class outlives these
  // members and would otherwise keep dangling pointers.
  for (auto& icon : icons_) RemoveObject(icon.get());
  icons_.clear();
  for (GenericObject* object :
       {static_cast<GenericObject*>(exitButton_.get()), static_cast<GenericObject*>(replayButton_.get()),
        static_cast<GenericObject*>(box_.get()), static_cast<GenericObject*>(switchButton_.get()),
        static_cast<GenericObject*>(switchFlash_.get()), static_cast<GenericObject*>(giveItem_.get())}) {
    RemoveObject(object);
  }
  exitButton_.reset();
  replayButton_.reset();
  box_.reset();
  switchButton_.reset();
  switchFlash_.reset();
  giveItem_.reset();
  Qel::GetDatabaseManager()->RemoveDatabase("Hud");
}

void BaseHud::Build(const std::string& boxImage, const std::string& switchImage) {
  // Without alpha support the "_sdl" images are used, so a box image "box" becomes "box_sdl". The
  // replay button has one image for both cases.
  const bool alpha = AlphaAvailable();
  exitButton_ = MakeButton("BaseHudExitBut", alpha ? "QuitToSignInBut" : "QuitToSignInBut_sdl");
  AddObject(exitButton_.get());
  replayButton_ = MakeButton("BaseHudReplayBut", "ReplayBut");
  replayButton_->SetPosition(706.0f, 524.0f);
  AddObject(replayButton_.get());

  box_ = std::make_unique<Ambient>("inventoryBox", alpha ? boxImage : boxImage + "_sdl", SpriteObject::kGameClock);
  box_->SetZ(kBoxDepth);
  AddObject(box_.get());

  switchButton_ = MakeButton("hudSwitchBut", alpha ? switchImage : switchImage + "_sdl");
  AddObject(switchButton_.get());
  switchFlash_ = MakeButton("hudSwitchButFlash", alpha ? switchImage + "_flash" : switchImage + "_flash_sdl");
  switchFlash_->Hide();
  AddObject(switchFlash_.get());

  giveItem_ = std::make_unique<Clickable>("giveitem", "blank", SpriteObject::kGameClock);
  giveItem_->SetZ(kGiveItemDepth);
  // Covers the whole 800 by 600 screen, so it stays hidden until an item is held.
  giveItem_->SetHotspotSize(800, 600);
  giveItem_->Hide();
  AddObject(giveItem_.get());

  blinkSound_ = std::make_unique<GameSound>("hudblink", "blink", SoundPause::kPausable, SoundStorage::kMemory);
  if (owner_) owner_->LoadCaptions("hudCC");
}

Clickable* BaseHud::AddItemIcon(const std::string& image, int item) {
  auto icon = std::make_unique<Clickable>("inv" + image, image, SpriteObject::kGameClock);
  icon->SetZ(kIconDepth);
  icon->SetRolloverCursor(kRolloverArrow);
  Clickable* made = icon.get();
  AddObject(made);
  icons_.push_back(std::move(icon));
  // An item number outside the valid range still gets a visible icon, but GetIcon cannot find it.
  // A second icon for the same item replaces the first in this lookup only.
  if (InventoryItem::IsItem(item)) iconForItem_[static_cast<size_t>(item)] = made;
  return made;
}

Clickable* BaseHud::GetIcon(int item) const {
  return InventoryItem::IsItem(item) ? iconForItem_[static_cast<size_t>(item)] : nullptr;
}

void BaseHud::LayoutButtons() {
  LayoutIcons();
  for (GameButton* button : {switchButton_.get(), switchFlash_.get(), exitButton_.get()}) {
    if (button) button->SetPosition(0.0f, 0.0f);
  }
  if (replayButton_) replayButton_->SetPosition(706.0f, 524.0f);
}

void BaseHud::SetButtonsEnabled(bool enabled) {
  for (GameButton* button : {exitButton_.get(), replayButton_.get(), switchButton_.get(), switchFlash_.get()}) {
    if (!button) continue;
    if (enabled) {
      button->Enable();
    } else {
      button->Disable();
    }
  }
}

void BaseHud::SelectItem(int item, int cursorId) {
  SetButtonsEnabled(false);
  if (giveItem_) {
    giveItem_->SetRolloverCursor(cursorId);
    giveItem_->Show();
  }
  // Set before RefreshIcons, which leaves out the held item.
  heldItem_ = item;
  DisableIcons();
  RefreshIcons();
}

void BaseHud::SwitchThread(int nodeId) {
  // The room hears of the switch before the node change is requested.
  if (owner_) owner_->OnThreadSwitch();
  GetNodeSwitch().RequestNode(nodeId);
}

void BaseHud::HideSwitchButton() {
  if (!switchVisible_) return;
  // Nothing in this class sets this back to true, so hiding lasts as long as the HUD.
  switchVisible_ = false;
  if (switchButton_) switchButton_->Hide();
  if (switchFlash_) switchFlash_->Hide();
}

void BaseHud::ShowSwitchFlash() {
  // A switch hidden for good stays hidden, also when its flashing was armed.
  if (flashing_ || !switchVisible_) return;
  flashing_ = true;
  // The first blink sound comes 300 ms after the flash appears, not together with it.
  nextBlinkSound_ = GameTimeNow() + kBlinkSoundMs;
  if (switchButton_) switchButton_->Hide();
  if (switchFlash_) switchFlash_->Show();
}

void BaseHud::HideSwitchFlash() {
  if (!flashing_) return;
  flashing_ = false;
  if (switchFlash_) switchFlash_->Hide();
  // If the switch was hidden for good during a flash, ending the flash must not bring the button
  // back.
  if (switchButton_ && switchVisible_) switchButton_->Show();
}

void BaseHud::SetSwitchBlinkInterval(int ms) {
  if (!switchVisible_ || flashing_) return;
  if (ms > 0) {
    flashArmed_ = true;
    flashInterval_ = ms;
    // The first flash waits a full interval: 10000 set at time 5000 flashes at 15000.
    nextFlash_ = GameTimeNow() + ms;
  } else {
    flashArmed_ = false;
    flashInterval_ = 0;
    nextFlash_ = 0;
  }
}

void BaseHud::Update() {
  const int now = GameTimeNow();
  if (flashing_) {
    if (now >= nextBlinkSound_) {
      nextBlinkSound_ = now + kBlinkSoundMs;
      if (blinkSound_) blinkSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    }
    // Only an armed flash ends by itself; one shown without arming lasts until HideSwitchFlash is
    // called.
    if (flashArmed_ && now >= flashEnd_) {
      HideSwitchFlash();
      // The interval counts from the flash's end. With 10000 ms, a flash from 15000 to 19000 is
      // followed by the next at 29000, later if updates come late.
      nextFlash_ = now + flashInterval_;
    }
  } else if (flashArmed_ && now >= nextFlash_) {
    ShowSwitchFlash();
    flashEnd_ = now + kFlashMs;
  }
  Hud::Update();
}

bool BaseHud::IsSwitchButton(const GenericObject* object) const {
  return object && (object == switchButton_.get() || object == switchFlash_.get());
}

bool BaseHud::OnObjectClicked(GenericObject* object) {
  if (!object) return false;
  if (object == exitButton_.get()) {
    if (owner_) owner_->AskQuit();
    return true;
  }
  if (object == replayButton_.get()) {
    if (owner_) owner_->AskReplay();
    return true;
  }
  // Other objects, such as icons and the switch buttons, are left to the caller by returning
  // false.
  if (object != giveItem_.get()) return false;
  SetButtonsEnabled(true);
  bool consumed = false;
  bool refresh = true;
  if (owner_) {
    // The room gets the cursor position because the clicked object is the full-screen area and
    // says nothing about what lies beneath.
    const Qel::Point at = GetMouseCursor().GetPosition();
    refresh = owner_->UseItem(heldItem_, at.x, at.y, &consumed);
  }
  // An item the room did not take is described instead.
  if (!consumed) SpeakItem(heldItem_);
  EnableIcons();
  giveItem_->Hide();
  // Cleared before the refresh, so an item that is still owned shows its icon again. The room can
  // suppress that refresh through UseItem's return value.
  heldItem_ = kNoItem;
  if (refresh) RefreshIcons();
  return true;
}

void BaseHud::SpeakCue(int cue) {
  if (!owner_) return;
  DialoguePlayer* dialogue = owner_->GetDialoguePlayer();
  // A running dialogue has priority; the item line is dropped, not postponed.
  if (dialogue && dialogue->IsPlaying()) return;
  const std::string number = std::to_string(cue);
  // Cue 412 asks for the sound "hudSnd412" with resource "ZORB_412" and caption id 412.
  CCSound* line = owner_->GetCaptionedSound("hudSnd" + number, "ZORB_" + number, cue, SoundStorage::kMemory);
  if (line) line->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

int BaseHud::PickUpSequence(int /*item*/) const { return 1; }

void BaseHud::PlayPickUp(const char* soundName) {
  Inventory& inventory = GetInventory();
  const int item = inventory.lastPicked;
  if (item == InventoryItem::kNone) return;
  // Reset before the icon lookup, so the pick-up is used up even when this HUD has no icon for it,
  // and later refreshes do not replay it.
  inventory.lastPicked = InventoryItem::kNone;
  Clickable* icon = GetIcon(item);
  if (!icon) return;
  if (owner_) {
    if (GameSound* sound = owner_->GetSound(soundName, "pick_up_02", SoundStorage::kMemory))
      sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
  icon->PlaySequence(PickUpSequence(item));
}
