/*
 * Runs the room as a state machine. Clicks bring remarks, the Buddy used on Anchor plays a scene
 * that frees the mask, and taking the mask starts a long scripted chase that leads to node 8. The
 * ends of sequences, speeches, dialogues and specials drive it: each handler checks state_ and
 * starts the next step. Skip can cut in and applies the outcome of the scene it interrupted.
 */
#include "game/rooms/RoomToothclub.h"

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomToothclubData.h"

void RoomToothclub::Enter() {
  EnterStoryRoom("Toothclub", {"Toothclub"});
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  grint_ = AddStoryCharacter(kGrintSlot, "grint", "grinthead", "", {.noListening = true, .bobs = true});
  molo_ = AddStoryCharacter(kMoloSlot, "molo", "molohead", "", {.noListening = true, .bobs = true});
  anchor_ = AddStoryCharacter(kAnchorSlot, "anchor", "anchorhead", "", {.noListening = true, .bobs = true});
  ProgressState& progress = GetProgressState();
  progress.toothclubVisited = 1;
  hud_ = CreateBelvanHud();
  buddy_ = Require<SpriteObject>("buddy");
  SetShown(buddy_, false);
  mask_ = Require<Clickable>("mask");
  mask_->Disable();
  // The torpedo room takes the Mask out of the inventory, so without this test it would show up
  // here again.
  if (progress.subChaseTorpedoReached) SetShown(mask_, false);
  // With Anchor already lured away, the mask can be clicked from the start; otherwise it stays
  // disabled until the Buddy is used.
  if (gRoomToothclubData.sharkDistracted == 1) {
    SetShown(anchor_, false);
    mask_->Enable();
  }
  ArmSwitchFlash();
  RegisterCharacterName(kBelvanSlot, "belvan");
  RegisterCharacterName(kLusaSlot, "lusa");
  RegisterCharacterName(kGrintSlot, "grint");
  RegisterCharacterName(kMoloSlot, "molo");
  RegisterCharacterName(kAnchorSlot, "anchor");
  LoadConversations("ChompConv");
  if (!progress.sub1Visited) {
    DisableExit(kNortheast);
    SetCharacterOffset(kMoloSlot, kMoloShift, 0.0f);
    CharacterPlaySpecial(kMoloSlot, kMoloRestsSequence);
    CharacterIdle(kMoloSlot);
  }
}

void RoomToothclub::Leave() {
  // Both objects exist only after the chase scene has begun. The handlers test these pointers, so
  // they must be null on a later visit.
  chase_ = nullptr;
  grintChase_ = nullptr;
  LeaveStoryRoom();
}

void RoomToothclub::StartMusic() { PlayRoomMusic("tooth-club_theme_music"); }

void RoomToothclub::OnFirstFrame() {
  if (!HasEntranceFromPrevious()) {
    EndScriptedSequence();
    state_ = kFree;
    StartMusic();
  } else if (gRoomToothclubData.introSeen) {
    PlayEntrance(kBelvanSlot);
    PlayEntrance(kLusaSlot);
    state_ = kSwimmingIn;
    StartMusic();
  } else {
    // Set before the movie starts, so the next entrance is a swim-in even if this meeting is cut
    // short.
    gRoomToothclubData.introSeen = 1;
    PlayStoryMovie(kMeetingMovie);
    state_ = kMovieShows;
  }
  // With the mask taken, the chase goes on at once.
  if (GetInventory().Owns(InventoryItem::kMask)) {
    SetShown(anchor_, false);
    SetShown(mask_, false);
    SetShown(belvan_, false);
    SetShown(lusa_, false);
    SetShown(grint_, false);
    EnterChase();
  }
}

void RoomToothclub::OnFrame() {
  // The mask is part of the grabbing animation from a certain frame on, so the separate object is
  // hidden by watching the frame, not by waiting for the sequence to end.
  if (state_ == kChaseGrabs && chase_ && chase_->GetCurrentFrame() > kMaskGoneFrame) SetShown(mask_, false);
}

void RoomToothclub::EnterChase() {
  // Puts Anchor back on guard for a later visit.
  gRoomToothclubData.sharkDistracted = 0;
  GetProgressState().oceanCameFrom = Node::kToothclub;
  GetNodeManager().RequestNode(Node::kSubChase1);
}

void RoomToothclub::Say(int cue) {
  // OnSpeechEnded is not told which speech ended, so the cue is kept here for it to choose the
  // next step.
  speechCue_ = cue;
  SaySpeech(cue);
}

void RoomToothclub::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kMovieShows) return;
  Converse(0, Mouth::kNormal, DialogueControl::kPlayer);
  StartMusic();
  state_ = kMeeting;
}

void RoomToothclub::OnCharacterArrived(GenericObject* /*body*/) {
  // Leaving ignores the rest of the script.
  if (state_ == kLeaving) return;
  EndScriptedSequence();
  state_ = kFree;
}

bool RoomToothclub::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (item == InventoryItem::kBuddy && (state_ == kFree || state_ == kRemark) && anchor_->HitTest(x, y)) {
    // A remark that plays is cut for the blenny.
    if (state_ == kRemark) Skip();
    if (consumed) *consumed = true;
    GetInventory().RemoveItem(InventoryItem::kBuddy);
    mask_->Enable();
    SetShown(buddy_, true);
    buddy_->PlaySequence(0);
    blennyLaugh_ = GetSound("blennylaugh", "blenny");
    if (blennyLaugh_) blennyLaugh_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    gRoomToothclubData.sharkDistracted = 1;
    BeginScriptedSequence();
    state_ = kBlennyOut;
  }
  // The result is true whether or not the item was used; consumed tells the two cases apart.
  return true;
}

void RoomToothclub::OnObjectSequenceEnded(GenericObject* object) {
  if (!object) return;
  // A null grintChase_ cannot match, because null objects were turned away above.
  if (object == grintChase_) {
    EnterChase();
    state_ = kGrintChases;
    return;
  }
  if (object == buddy_ && state_ == kBlennyOut) {
    Converse(42, Mouth::kNormal, DialogueControl::kScripted);
    state_ = kBlennyTalk;
    return;
  }
  if (object != chase_) return;
  // The animation drives these steps. The end of sequence 0 starts 1 with cue 11700, the end of 2
  // starts 3 with cue 11730, and the end of 3 starts 4 with cue 11770. Sequence 2 itself is
  // started by OnSpeechEnded.
  switch (state_) {
    case kChaseStarts:
      chase_->PlaySequence(1);
      Say(11700);
      BeginScriptedSequence();
      state_ = kChaseTalk;
      break;
    case kChaseGrabs:
      Say(11730);
      chase_->PlaySequence(3);
      BeginScriptedSequence();
      state_ = kChaseTurns;
      break;
    case kChaseTurns:
      Say(11770);
      chase_->PlaySequence(4);
      BeginScriptedSequence();
      state_ = kChaseTalk;
      break;
    default:
      break;
  }
}

void RoomToothclub::OnSpeechEnded() {
  // Here the speech drives the chase: 11700, 11710, 11720, and later 11770, 11780, 11790. During
  // the grab and the turn a speech that ends is ignored, since those steps wait for the animation.
  if (state_ != kChaseTalk) return;
  switch (speechCue_) {
    case 11700:
      Say(11710);
      break;
    case 11710:
      Say(11720);
      if (chase_) chase_->PlaySequence(2);
      state_ = kChaseGrabs;
      break;
    case 11770:
      Say(11780);
      break;
    case 11780:
      Say(11790);
      break;
    case 11790:
      Converse(61, Mouth::kNormal, DialogueControl::kScripted);
      state_ = kChaseGrint;
      // Returns at once because a conversation now runs, not another single speech, and its end is
      // handled in OnDialogueFinished.
      return;
    default:
      return;
  }
  BeginScriptedSequence();
}

void RoomToothclub::OnDialogueFinished() {
  // Three scripted conversations lead on to the next part of their scene; a remark or the meeting
  // falls to the default and frees the player.
  switch (state_) {
    case kBlennyTalk:
      buddy_->PlaySequence(2);
      CharacterPlaySpecial(kAnchorSlot, kAnchorLeavesSequence);
      BeginScriptedSequence();
      state_ = kSharkLeaves;
      break;
    case kMaskTaken:
      chase_ = CreateOwnObject<Ambient>("chase", "chomp_getmask", kChaseDepth, Visibility::kShown);
      SetShown(belvan_, false);
      SetShown(lusa_, false);
      chase_->PlaySequence(0);
      BeginScriptedSequence();
      state_ = kChaseStarts;
      break;
    case kChaseGrint:
      grintChase_ = CreateOwnObject<Ambient>("grintchase", "chomp_grintchase", kGrintChaseDepth, Visibility::kShown);
      SetShown(grint_, false);
      grintChase_->PlaySequence(0);
      // Both animations run side by side, but in kGrintChases the end of this one does nothing;
      // the end of grintChase_ leads on.
      if (chase_) chase_->PlaySequence(5);
      Say(11860);
      BeginScriptedSequence();
      state_ = kGrintChases;
      break;
    // Leaving must not fall into the default, which would make the room free again.
    case kLeaving:
      break;
    default:
      EndScriptedSequence();
      state_ = kFree;
      break;
  }
}

void RoomToothclub::OnSpecialEnded(GenericObject* body) {
  if (state_ != kSharkLeaves || body != anchor_) return;
  SetShown(anchor_, false);
  SetShown(buddy_, false);
  if (blennyLaugh_) blennyLaugh_->Stop();
  EndScriptedSequence();
  state_ = kFree;
}

void RoomToothclub::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == mask_) {
    // Added before the talk, so a visit that finds the Mask already owned goes straight on to the
    // chase.
    GetInventory().AddItem(InventoryItem::kMask);
    Converse(60, Mouth::kNormal, DialogueControl::kScripted);
    state_ = kMaskTaken;
    return;
  }
  Remark(object);
}

// Picks the conversation from the clicked character, the story's progress and whether that
// character has talked this visit. Before the torpedo room, Belvan's first remark is 10 and the
// next is 11; with Anchor distracted it is 11 at once.
void RoomToothclub::Remark(GenericObject* clicked) {
  const ProgressState& progress = GetProgressState();
  const bool torpedo = progress.subChaseTorpedoReached != 0;
  const bool turtles = progress.turtlesReached != 0;
  const bool distracted = gRoomToothclubData.sharkDistracted != 0;
  int id = -1;
  if (clicked == belvan_) {
    if (torpedo) {
      id = distracted ? 14 : (turtles ? 13 : 12);
    } else {
      id = distracted || belvanTalked_ ? 11 : 10;
    }
    belvanTalked_ = true;
  } else if (clicked == lusa_) {
    if (distracted) {
      id = torpedo ? 26 : 25;
    } else if (!torpedo) {
      id = lusaTalked_ ? 21 : 20;
      lusaTalked_ = true;
    } else if (!lusaTalked_) {
      id = 22;
      lusaTalked_ = true;
    } else {
      id = turtles ? 24 : 23;
    }
  } else if (clicked == grint_) {
    id = torpedo ? (distracted ? 32 : 31) : 30;
  } else if (clicked == anchor_) {
    id = torpedo ? 41 : 40;
  } else if (clicked == molo_) {
    // For Molo the torpedo room outweighs the distraction: with both true he gets 51, not 52.
    id = torpedo ? 51 : (distracted ? 52 : 50);
  }
  // Objects without a remark leave the room free.
  if (id < 0) return;
  Converse(id, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kRemark;
}

void RoomToothclub::OnExitClicked(GenericObject* /*hotspot*/) {
  // Skip comes first because it ends in kFree and may set sharkDistracted to 1; the lines below
  // then replace both.
  Skip();
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  gRoomToothclubData.sharkDistracted = 0;
  state_ = kLeaving;
}

void RoomToothclub::OnSkip() {
  if (state_ == kSwimmingIn || state_ == kLeaving) return;
  Skip();
}

void RoomToothclub::Skip() {
  // Kept before the dialogue stops, because its end event moves the state on. Cut in kBlennyTalk,
  // for example, the handler has already set kSharkLeaves by the time the outcome is chosen.
  const int from = state_;
  // A running dialogue ends with its event, which the script takes at once.
  StopDialogue(DialogueEnd::kPosted);
  for (int slot : {kBelvanSlot, kLusaSlot, kGrintSlot, kAnchorSlot, kMoloSlot}) CharacterIdle(slot);
  // The range tests rely on the states of each scene being numbered in one run, so a new state has
  // to be placed inside its scene's range.
  if (from >= kBlennyOut && from <= kSharkLeaves) {
    SetShown(buddy_, false);
    SetShown(anchor_, false);
    gRoomToothclubData.sharkDistracted = 1;
  } else if (from >= kMaskTaken && from <= kGrintChases) {
    EnterChase();
  }
  if (blennyLaugh_) blennyLaugh_->Stop();
  StopSpeech();
  hud_->RefreshIcons();
  EndScriptedSequence();
  // Set last, to override whatever state the dialogue's end event left behind.
  state_ = kFree;
}
