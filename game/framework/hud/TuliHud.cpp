/*
 * Runs an inventory in which some items stand for a whole group: charms count as the bracelet and
 * pebbles as the bag. GroupOf holds that rule, and both the click path and the icon refresh go
 * through it. A click is turned into a group's item, looked up in a table for its cursor and
 * passed to SelectItem. Owning both the Scuvell and the Glorpo charm changes sequences and depths,
 * so LayoutIcons and PickUpSequence ask the same helper.
 */
#include "game/framework/hud/TuliHud.h"

#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

namespace {

// Tests only that both charms are owned; the bracelet itself is not asked about.
bool BothCharmsOnTheBracelet() {
  const Inventory& inventory = GetInventory();
  return inventory.Owns(InventoryItem::kScuvellCharm) && inventory.Owns(InventoryItem::kGlorpoCharm);
}

// The item whose holding hides an item's icon.
int GroupOf(int item) {
  // The bracelet maps to itself as well, so holding it hides its own icon along with those of the
  // charms.
  if (item == InventoryItem::kBracelet || InventoryItem::IsCharm(item)) return InventoryItem::kBracelet;
  if (item == InventoryItem::kPebbleBag || InventoryItem::IsPebble(item)) return InventoryItem::kPebbleBag;
  return item;
}

struct Selection {
  int item;
  int cursor;
};

}  // namespace

TuliHud::TuliHud(IHudRoom* owner) : BaseHud("TuliHud", owner) {
  Build("TuliInventoryBox", "SwitchToBelvanBut");
  AddItemIcon("Bracelet", InventoryItem::kBracelet);
  AddItemIcon("PufkaCharm", InventoryItem::kPufkaCharm);
  AddItemIcon("GlorpoCharm", InventoryItem::kGlorpoCharm);
  AddItemIcon("BubblesCharm", InventoryItem::kBubblesCharm);
  AddItemIcon("ScuvellCharm", InventoryItem::kScuvellCharm);
  AddItemIcon("OstraCharm", InventoryItem::kOstraCharm);
  AddItemIcon("ZaeCharm", InventoryItem::kZaeCharm);
  AddItemIcon("Keys", InventoryItem::kKeys);
  AddItemIcon("Bubble", InventoryItem::kBubble);
  AddItemIcon("Pearl", InventoryItem::kPearl);
  AddItemIcon("Message", InventoryItem::kMessage);
  AddItemIcon("Calendar", InventoryItem::kCalendar);
  AddItemIcon("PebbleBag", InventoryItem::kPebbleBag);
  AddItemIcon("PebbleSquare", InventoryItem::kPebbleSquare);
  AddItemIcon("PebbleSphere", InventoryItem::kPebbleSphere);
  AddItemIcon("PebbleCylinder", InventoryItem::kPebbleCylinder);
  AddItemIcon("PebblePyramid", InventoryItem::kPebblePyramid);
  AddItemIcon("PebbleDiamond", InventoryItem::kPebbleDiamond);
  AddItemIcon("Frond", InventoryItem::kFrond);
  // Comes after the last AddItemIcon, because RefreshIcons passes over items without an icon.
  RefreshIcons();
  LayoutButtons();
}

int TuliHud::HeldItemOf(const GenericObject* object) const {
  if (!object) return kNoItem;
  // Ids without an icon give null, which cannot match here since a null object was turned away
  // above.
  for (int item = InventoryItem::kBracelet; item < InventoryItem::kCount; ++item) {
    if (GetIcon(item) == object) return GroupOf(item);
  }
  return kNoItem;
}

bool TuliHud::OnObjectClicked(GenericObject* object) {
  if (IsSwitchButton(object)) {
    SwitchThread(GetProgressState().oceanLastNode);
    return true;
  }
  // Charms and pebbles need no rows, because HeldItemOf has already turned them into the bracelet
  // or the bag.
  static constexpr Selection kSelections[] = {
      {InventoryItem::kMessage, kMessageCursor},   {InventoryItem::kCalendar, kCalendarCursor},
      {InventoryItem::kKeys, kKeysCursor},         {InventoryItem::kBubble, kBubbleCursor},
      {InventoryItem::kPearl, kPearlCursor},       {InventoryItem::kFrond, kFrondCursor},
      {InventoryItem::kBracelet, kBraceletCursor}, {InventoryItem::kPebbleBag, kPebbleBagCursor},
  };
  // An object that is no icon gives kNoItem, finds no row and falls through to BaseHud.
  const int held = HeldItemOf(object);
  for (const Selection& selection : kSelections) {
    if (selection.item == held) {
      SelectItem(selection.item, selection.cursor);
      return true;
    }
  }
  return BaseHud::OnObjectClicked(object);
}

void TuliHud::RefreshIcons() {
  const Inventory& inventory = GetInventory();
  const int held = GetHeldItem();
  for (int item = InventoryItem::kBracelet; item < InventoryItem::kCount; ++item) {
    Clickable* icon = GetIcon(item);
    if (!icon) continue;
    // Compares the group and not the item: with the bracelet held, the icon of an owned Pufka
    // charm is hidden too.
    if (inventory.Owns(item) && GroupOf(item) != held) {
      icon->Show();
    } else {
      icon->Hide();
    }
  }
  PlayPickUp("tulipickup");
}

void TuliHud::LayoutIcons() {
  for (const auto& icon : GetIcons()) icon->SetPosition(0.0f, 0.0f);
  Clickable* bracelet = GetIcon(InventoryItem::kBracelet);
  Clickable* bag = GetIcon(InventoryItem::kPebbleBag);
  for (int item = InventoryItem::kPufkaCharm; item <= InventoryItem::kZaeCharm; ++item) {
    // One step above the bracelet, so that the charm is drawn on it.
    if (Clickable* charm = GetIcon(item); charm && bracelet) charm->SetZ(bracelet->GetZ() + 1);
  }
  Clickable* scuvell = GetIcon(InventoryItem::kScuvellCharm);
  Clickable* glorpo = GetIcon(InventoryItem::kGlorpoCharm);
  if (scuvell) {
    // Must follow the loop above, which puts both charms at the same depth. With the bracelet at
    // 10, Scuvell is at 11 and Glorpo is then raised from 11 to 12.
    if (BothCharmsOnTheBracelet()) {
      scuvell->PlaySequence(2);
      if (glorpo) glorpo->SetZ(scuvell->GetZ() + 1);
    } else {
      scuvell->PlaySequence(0);
    }
  }
  for (int item = InventoryItem::kPebbleSquare; item <= InventoryItem::kPebbleDiamond; ++item) {
    if (Clickable* pebble = GetIcon(item); pebble && bag) pebble->SetZ(bag->GetZ() + 1);
  }
}

// Covers hidden icons too; whether an icon shows is left to RefreshIcons.
void TuliHud::DisableIcons() {
  for (const auto& icon : GetIcons()) icon->Disable();
}

void TuliHud::EnableIcons() {
  for (const auto& icon : GetIcons()) icon->Enable();
}

int TuliHud::PickUpSequence(int item) const {
  // The && binds tighter than the ?:, so 3 needs both the Scuvell item and the two owned charms;
  // Scuvell without Glorpo gives 1.
  return item == InventoryItem::kScuvellCharm && BothCharmsOnTheBracelet() ? 3 : 1;
}

void TuliHud::SpeakItem(int item) {
  switch (item) {
    case InventoryItem::kBracelet: {
      const bool allCharms = GetInventory().CountCharms() == 6;
      // Fewer than six charms give 26360; all six give 26370 until charmsGiven is set, and 26380
      // after that.
      SpeakCue(!allCharms ? 26360 : GetProgressState().charmsGiven ? 26380 : 26370);
      break;
    }
    case InventoryItem::kKeys:
      SpeakCue(26390);
      break;
    case InventoryItem::kBubble:
      SpeakCue(26400);
      break;
    case InventoryItem::kPearl:
      SpeakCue(26410);
      break;
    case InventoryItem::kMessage:
      SpeakCue(26420);
      break;
    case InventoryItem::kCalendar:
      SpeakCue(26370);
      break;
    case InventoryItem::kFrond:
      SpeakCue(26430);
      break;
    case InventoryItem::kPebbleBag:
      SpeakCue(26350);
      break;
    // Single charms and pebbles have no cue, so asking for one stays silent.
    default:
      break;
  }
}
