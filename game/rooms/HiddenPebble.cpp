/*
 * Puts one collectable pebble into a room and handles the click on it. OnTxtLine reads the three
 * candidate places, which must happen before Place picks one of them; Place then creates the
 * object and lends it to the room, and Click either adds the item to the inventory or plays the
 * refusal. This class owns the object while the room holds a plain pointer to it, so Remove has to
 * run while the room still exists.
 */
#include "game/rooms/HiddenPebble.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "game/framework/hud/BaseHud.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/textdata/ValueTokenizer.h"

HiddenPebble::HiddenPebble(int item, std::string sprite, int conversationBase, int depth)
    : item_(item), sprite_(std::move(sprite)), conversationBase_(conversationBase), depth_(depth) {}

HiddenPebble::~HiddenPebble() { Remove(); }

bool HiddenPebble::OnTxtLine(const char* key, const char* value) {
  if (!key || !value || !Qel::EqualsNoCase(key, "pebblepos")) return false;
  ValueTokenizer tokens(value);
  using Qel::DataLimit::kCoordinate;
  for (Qel::Point& place : places_) place = tokens.NextPointWithin(-kCoordinate, kCoordinate);
  return true;
}

void HiddenPebble::Place(RoomNode& room, int32_t& place) {
  // A pebble left from an earlier call is taken out first, so the room cannot end up with two, and
  // nothing remains when the next line returns early.
  Remove();
  if (GetProgressState().filterEntered == 1 || GetInventory().Owns(item_)) return;
  pebble_ = std::make_unique<Clickable>("pebble", sprite_, Clickable::kGameClock);
  room_ = &room;
  room.AddObject(pebble_.get());
  // Drawn once per game; a place out of range (never written by the game)
  // is drawn again.
  if (place < 0 || place >= kPlaces) place = Qel::GetRandom().Next() % kPlaces;
  const Qel::Point& at = places_[static_cast<size_t>(place)];
  pebble_->SetPositionAndZ(static_cast<float>(at.x), static_cast<float>(at.y), depth_);
  pebble_->SetRolloverCursor(kRolloverCursor);
}

// Without a pebble, pebble_.get() is null, so the test of object keeps a null click from matching
// it.
bool HiddenPebble::IsPebble(const GenericObject* object) const { return object && object == pebble_.get(); }

void HiddenPebble::Click(RoomNode& room) {
  if (!pebble_) return;
  Inventory& inventory = GetInventory();
  if (inventory.Owns(InventoryItem::kPebbleBag)) {
    pebble_->PlaySequence(kPickedSequence);
    pebble_->Disable();
    // The item must be added before the pebbles are counted below: with a conversation base of 40
    // and no pebble owned yet, the count is 1 and conversation 41 plays. Conversation 40 itself is
    // left for the click without the bag.
    inventory.AddItem(item_);
    if (auto* hud = dynamic_cast<BaseHud*>(room.GetRoomHud())) hud->RefreshIcons();
    if (GameSound* bounce = room.GetSound("pebblebounce", "pebble_bounce"))
      bounce->Play(SoundLoop::kOnce, SoundStart::kRestart);
    room.PlayConversation(conversationBase_ + inventory.CountPebbles());
  } else {
    pebble_->PlaySequence(kWobbleSequence);
    room.PlayConversation(conversationBase_);
  }
  room.StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
}

void HiddenPebble::Remove() {
  // The room has to let go of its pointer before the reset deletes the object. Calling this again
  // does nothing, so Leave and the destructor may both do it.
  if (pebble_ && room_) room_->RemoveObject(pebble_.get());
  pebble_.reset();
  room_ = nullptr;
}
