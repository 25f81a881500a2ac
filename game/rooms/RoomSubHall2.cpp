/*
 * Adds Lusa's errand to the shared submarine script as a chain of states. A click on the Buddy
 * starts a talk, its end sends her swimming, and the end of that special requests the buddy room.
 * On the way back another special plays and leads into a talk, after which the room is free.
 */
#include "game/rooms/RoomSubHall2.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomSubHall2Data.h"

namespace {

bool OwnsBuddy() { return GetInventory().Owns(InventoryItem::kBuddy); }

}  // namespace

// Hands this room's own numbers for free, talking and leaving to the base, so that both work on
// the same state_.
RoomSubHall2::RoomSubHall2() : SubRoom("SubHall2", kFree, kTalking, kLeaving) {}

void RoomSubHall2::Enter() {
  SubRoom::Enter();
  buddy_ = Require("buddy");
  if (OwnsBuddy()) SetShown(buddy_, false);
}

void RoomSubHall2::OnFirstFrame() {
  if (HasEntranceFromPrevious()) {
    PlayEntrance(kBelvan);
    PlayEntrance(kLusa);
    state_ = kEntering;
  } else if (GetNodeManager().GetPreviousId() == Node::kBuddy) {
    CharacterPlaySpecial(kLusa, kOutOfBuddyRoomSequence);
    PlaySoundOnce("lusaEnterBuddy", "fish_move_2");
    // Set on the first return with the Buddy and not cleared in this room, so it still holds after
    // the Buddy has been used up.
    if (gRoomSubHall2Data.buddyBrought == 0 && OwnsBuddy()) gRoomSubHall2Data.buddyBrought = 1;
    state_ = kBackFromBuddy;
  } else {
    SetFree();
  }
  StartSubAmbience();
}

void RoomSubHall2::LeaveToBuddyRoom() {
  GetProgressState().oceanCameFrom = Node::kSubHall2;
  GetNodeManager().RequestNode(Node::kBuddy);
}

void RoomSubHall2::OnDialogueFinished() {
  // Only the talk before the errand leads on; any other dialogue just gives control back.
  if (state_ != kBuddyTalk) {
    SetFree();
    return;
  }
  BeginScriptedSequence();
  CharacterPlaySpecial(kLusa, kIntoBuddyRoomSequence);
  PlaySoundOnce("lusaExitBuddy", "fish_move_3");
  state_ = kIntoBuddyRoom;
}

void RoomSubHall2::OnSpecialEnded(GenericObject* body) {
  if (body != lusa_) return;
  if (state_ == kIntoBuddyRoom) {
    LeaveToBuddyRoom();
  } else if (state_ == kBackFromBuddy) {
    Converse(OwnsBuddy() ? 5 : 4, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kTalking;
  }
}

void RoomSubHall2::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == belvan_) {
    Converse(0, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kTalking;
  } else if (object == lusa_) {
    // Not yet brought gives talk 1, brought and still owned gives 3, brought but no longer owned
    // gives 2.
    const int talk = gRoomSubHall2Data.buddyBrought == 0 ? 1 : (OwnsBuddy() ? 3 : 2);
    Converse(talk, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kTalking;
  } else if (object == buddy_) {
    Converse(gRoomSubHall2Data.buddyBrought ? 7 : 6, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kBuddyTalk;
  }
}

void RoomSubHall2::OnSkip() {
  // The swim-in and the leaving run to their end; Space does not cut them.
  if (state_ != kEntering && state_ != kLeaving) SkipRoutine();
}

void RoomSubHall2::FinishSkip() {
  // Once the errand has begun, a skip sends Lusa on it at once.
  if (state_ == kBuddyTalk || state_ == kIntoBuddyRoom) {
    LeaveToBuddyRoom();
  } else {
    SubRoom::FinishSkip();
  }
}
