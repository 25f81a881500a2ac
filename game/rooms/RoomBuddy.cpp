/*
 * Lets the player click around a room in which ordinary clicks bring a remark, while the blenny
 * and the exit button lead out of it. Both ways out pass through kLeavingTalk, whose conversation
 * ends in LeaveToHall. OnClicked and OnSkip stop the running talk with its event first, so
 * OnDialogueFinished can act on the old state.
 */
#include "game/rooms/RoomBuddy.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

void RoomBuddy::Enter() {
  EnterStoryRoom("Buddy", {"Buddy"}, DataFile::kNone);
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  blenny_ = Require<Clickable>("blenny");
  SetEscapeTarget(Node::kSubHall2);
  PlayRoomMusic("subexplore_music");
  RegisterCharacterName(kLusaSlot, "lusa");
  LoadConversations("BuddyConv");
}

void RoomBuddy::Leave() { LeaveStoryRoom(); }

void RoomBuddy::OnFirstFrame() {
  EndScriptedSequence();
  state_ = kFree;
}

void RoomBuddy::LeaveToHall() {
  GetProgressState().oceanCameFrom = Node::kBuddy;
  GetNodeManager().RequestNode(Node::kSubHall2);
}

void RoomBuddy::OnClicked(GenericObject* object) {
  if (!object) return;
  // A running conversation ends first, with its event: a click while the
  // leaving conversation plays leaves at once.
  StopDialogue(DialogueEnd::kPosted);
  if (object == lusa_) {
    Converse(2, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  } else if (object == blenny_) {
    blenny_->PlaySequence(1);
    // Disabled at once so that a second click cannot add the item again. The item is given before
    // the animation, which lets OnSkip leave early without losing it.
    blenny_->Disable();
    GetInventory().AddItem(InventoryItem::kBuddy);
    BeginScriptedSequence();
    state_ = kBlennyTaken;
  } else if (object->GetName() == "exitbut") {
    Converse(3, Mouth::kNormal, DialogueControl::kPlayer);
    BeginScriptedSequence();
    state_ = kLeavingTalk;
  } else {
    if (auto* sprite = dynamic_cast<SpriteObject*>(object)) sprite->PlaySequence(1);
    Converse(0, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  }
}

void RoomBuddy::OnObjectSequenceEnded(GenericObject* object) {
  // Other sprites play sequences on a click too; only the blenny's, after it was taken, leads to
  // the farewell.
  if (state_ != kBlennyTaken || object != blenny_) return;
  Converse(1, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kLeavingTalk;
}

void RoomBuddy::OnDialogueFinished() {
  if (state_ == kLeavingTalk) {
    LeaveToHall();
  } else if (state_ == kRemark) {
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomBuddy::OnSkip() {
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kLusaSlot);
  // Skipping while the blenny is being taken leaves directly, without conversation 1.
  if (state_ == kLeavingTalk || state_ == kBlennyTaken) {
    LeaveToHall();
  } else {
    EndScriptedSequence();
    state_ = kFree;
  }
}
