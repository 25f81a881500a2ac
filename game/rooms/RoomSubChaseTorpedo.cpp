#include "game/rooms/RoomSubChaseTorpedo.h"

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/ProgressState.h"

void RoomSubChaseTorpedo::Enter() {
  EnterChase("SubChaseTorpedo");
  hud_ = CreateBelvanHud();
  grintTime_ = 0;
  finaleMusic_ = true;
  bashStopsAtAttack_ = false;
  GetProgressState().subChaseTorpedoReached = 1;
  GetInventory().RemoveItem(InventoryItem::kMask);
  if (hud_) hud_->RefreshIcons();
}

void RoomSubChaseTorpedo::Leave() { LeaveChase(); }

void RoomSubChaseTorpedo::OnObjectSequenceEnded(GenericObject* object) {
  if (!object || object != GetGrint()) return;
  // The bash may outlast Grint's animation: it is stopped then, and the
  // story goes on all the same (waiting for it would end nowhere, since
  // Grint's animation does not end again).
  if (bash_ && bash_->IsPlaying()) bash_->Stop();
  GetProgressState().oceanCameFrom = Node::kSubChaseTorpedo;
  GetNodeManager().RequestNode(Node::kAbyssPeek);
}
