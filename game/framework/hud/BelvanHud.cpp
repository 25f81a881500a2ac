/*
 * Fills the inventory box of one story thread and answers clicks on it. The constructor has
 * BaseHud build the box, adds the icons, then refreshes them and lays out the buttons. A click is
 * tried against the switch button first, then the icons, and goes to BaseHud when nothing matches.
 */
#include "game/framework/hud/BelvanHud.h"

#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

BelvanHud::BelvanHud(IHudRoom* owner) : BaseHud("BelvanHud", owner) {
  Build("BelvanInventoryBox", "SwitchToTuliBut");
  AddItemIcon("mask", InventoryItem::kMask);
  AddItemIcon("address", InventoryItem::kAddress);
  AddItemIcon("buddy", InventoryItem::kBuddy);
  // Needs the icons in place, since RefreshIcons skips an item that has none yet.
  RefreshIcons();
  LayoutButtons();
}

bool BelvanHud::OnObjectClicked(GenericObject* object) {
  if (IsSwitchButton(object)) {
    SwitchThread(GetProgressState().tankLastNode);
    return true;
  }
  // GetIcon may give null, so without the first test a null object would match a missing icon.
  if (object && object == GetIcon(InventoryItem::kBuddy)) {
    SelectItem(InventoryItem::kBuddy, kBuddyCursor);
    return true;
  }
  if (object && object == GetIcon(InventoryItem::kMask)) {
    SpeakItem(InventoryItem::kMask);
    return true;
  }
  if (object && object == GetIcon(InventoryItem::kAddress)) {
    SpeakItem(InventoryItem::kAddress);
    return true;
  }
  return BaseHud::OnObjectClicked(object);
}

void BelvanHud::RefreshIcons() {
  const Inventory& inventory = GetInventory();
  for (int item = InventoryItem::kMask; item <= InventoryItem::kBuddy; ++item) {
    Clickable* icon = GetIcon(item);
    if (!icon) continue;
    // An owned item is hidden while it is the held one.
    if (inventory.Owns(item) && item != GetHeldItem()) {
      icon->Show();
    } else {
      icon->Hide();
    }
  }
  PlayPickUp("belvanpickup");
}

void BelvanHud::LayoutIcons() {
  for (const auto& icon : GetIcons()) icon->SetPosition(0.0f, 0.0f);
}

void BelvanHud::SpeakItem(int item) {
  switch (item) {
    case InventoryItem::kMask:
      SpeakCue(26330);
      break;
    case InventoryItem::kAddress:
      SpeakCue(26340);
      break;
    case InventoryItem::kBuddy:
      SpeakCue(26341);
      break;
    default:
      break;
  }
}
