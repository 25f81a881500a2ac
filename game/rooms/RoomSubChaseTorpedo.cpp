#include "game/rooms/RoomSubChaseTorpedo.h"

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"

void RoomSubChaseTorpedo::Enter() {
  EnterChase("SubChaseTorpedo");
  hud_ = CreateBelvanHud();
  grintTime_ = 0;
  finaleMusic_ = true;
  bashStopsAtAttack_ = false;
  GetProgressState().subChaseTorpedoReached = 1;
  // The Mask leaves the inventory after the HUD was made: its icon stays in
  // this room, and the rooms after it show it gone.
  GetInventory().RemoveItem(InventoryItem::kMask);
}

void RoomSubChaseTorpedo::Leave() { LeaveChase(); }

void RoomSubChaseTorpedo::OnObjectSequenceEnded(GenericObject* object) {
  if (!object || object != GetGrint()) return;
  // A sequence of Grint's that ends while the bash still sounds only stops
  // the bash; the next end leads on. When his sprite has nothing more to
  // play, no end follows, and the room leads on now.
  if (bash_ && bash_->IsPlaying()) {
    bash_->Stop();
    const auto* grint = dynamic_cast<const SpriteObject*>(object);
    if (grint && grint->IsSequencePlaying()) return;
  }
  GetProgressState().oceanCameFrom = Node::kSubChaseTorpedo;
  GetNodeManager().RequestNode(Node::kAbyssPeek);
}
