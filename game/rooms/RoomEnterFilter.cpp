#include "game/rooms/RoomEnterFilter.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

void RoomEnterFilter::Enter() {
  // No data file, captions or conversations: the scene has no words.
  MountStoryRoom("EnterFilter", {"EnterFilter"});
  // The scene ends with Tuli's sequence: without him it could never end.
  tuli_ = Require("tuli");
  Inventory& inventory = GetInventory();
  inventory.RemoveItem(InventoryItem::kPebbleBag);
  for (int pebble = InventoryItem::kPebbleSquare; pebble <= InventoryItem::kPebbleDiamond; ++pebble) {
    inventory.RemoveItem(pebble);
  }
  GetProgressState().filterEntered = 1;
  if (GameSound* splash = GetSound("filtersplash", "filter_sequence"))
    splash->Play(SoundLoop::kOnce, SoundStart::kRestart);
  BeginScriptedSequence();
  PlayRoomMusic("enter_the_filter_22k");
}

void RoomEnterFilter::Leave() { LeaveStoryRoom(); }

void RoomEnterFilter::GoToFilter() {
  GetProgressState().tankCameFrom = Node::kEnterFilter;
  GetNodeManager().RequestNode(Node::kFilter);
}

void RoomEnterFilter::OnObjectSequenceEnded(GenericObject* object) {
  if (object == tuli_) GoToFilter();
}

void RoomEnterFilter::OnSkip() { GoToFilter(); }
