/*
 * Shows a box with one icon only while the current node is kPreCrabs, and hands a click on the
 * switch button to a handler set from outside.
 */
#include "game/framework/hud/ConvergedHud.h"

#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/story/NodeIds.h"

namespace {

bool InHarbour() { return GetNodeSwitch().GetCurrentId() == Node::kPreCrabs; }

}  // namespace

ConvergedHud::ConvergedHud(IHudRoom* owner) : BaseHud("ConvergedHud", owner) {
  Build("BelvanInventoryBox", "SwitchToTuliBut");
  AddItemIcon("address", InventoryItem::kAddress);
  RefreshIcons();
  LayoutButtons();
  // Tested only at construction: RefreshIcons does not touch the switch button.
  if (!InHarbour()) HideSwitchButton();
}

bool ConvergedHud::OnObjectClicked(GenericObject* object) {
  if (IsSwitchButton(object)) {
    // With no handler set the click does nothing, but it is still taken.
    if (switchHandler_) switchHandler_();
    return true;
  }
  if (object && object == GetIcon(InventoryItem::kAddress)) {
    SpeakItem(InventoryItem::kAddress);
    return true;
  }
  return BaseHud::OnObjectClicked(object);
}

void ConvergedHud::RefreshIcons() {
  // The room alone decides; the inventory is not asked whether the item is owned.
  const bool shown = InHarbour();
  for (GenericObject* object :
       {static_cast<GenericObject*>(GetBox()), static_cast<GenericObject*>(GetIcon(InventoryItem::kAddress))}) {
    if (!object) continue;
    if (shown) {
      object->Show();
    } else {
      object->Hide();
    }
  }
}

void ConvergedHud::LayoutIcons() {
  for (const auto& icon : GetIcons()) icon->SetPosition(0.0f, 0.0f);
}

void ConvergedHud::SpeakItem(int /*item*/) { SpeakCue(26340); }
