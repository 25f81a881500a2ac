/*
 * Runs the room as a small state machine: Enter builds the cast, HUD and exits, OnFirstFrame picks
 * the opening state, and the callbacks then check state_ before moving it on. While the tutorial
 * is undone, a played entrance leads through conversation 0 and a pointing scene to free play.
 * Once it is done, the pair's arrival leads straight to free play. SkipToFree is the shared
 * shortcut, used by OnSkip and OnExitClicked.
 */
#include "game/rooms/RoomLusa2.h"

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/story/ProgressState.h"

void RoomLusa2::Enter() {
  EnterStoryRoom("Lusa2", {"MeetingLusa2"});
  belvan_ = AddStoryCharacter(0, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(1, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  hud_ = CreateBelvanHud();
  ProgressState& progress = GetProgressState();
  if (!progress.tutorialDone) {
    // The switch leads to the tutorial room.
    progress.tankLastNode = Node::kTutorial;
    progress.tankCameFrom = Node::kTutorial;
    DisableExit(kNortheast);
    DisableExit(kNorthwest);
  }
  if (!progress.abyssVisited) DisableExit(kNortheast);
  ArmSwitchFlash();
  if (CameFromSignIn() && !progress.tutorialDone) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  PlayRoomMusic("MeetingLusa_music");
  progress.metLusa = 1;
  RegisterCharacterName(0, "belvan");
  RegisterCharacterName(1, "lusa");
  LoadConversations("Lusa2Conv");
}

void RoomLusa2::Leave() { LeaveStoryRoom(); }

void RoomLusa2::OnFirstFrame() {
  StartAmbient("oceanAmbient");
  if (HasEntranceFromPrevious()) {
    PlayEntrance(0);
    PlayEntrance(1);
    state_ = kSwimmingIn;
  } else {
    EndScriptedSequence();
    state_ = kFree;
  }
}

int RoomLusa2::SlotOf(const GenericObject* body) const {
  if (body && body == belvan_) return 0;
  if (body && body == lusa_) return 1;
  return -1;
}

void RoomLusa2::OnCharacterArrived(GenericObject* /*body*/) {
  // The state test comes first, so arrivals count only during the swim in. The first body raises
  // the counter to 1 and returns; the second makes it 2 and starts the next step.
  if (state_ != kSwimmingIn || ++arrivals_ < 2) return;
  arrivals_ = 0;
  if (GetProgressState().tutorialDone) {
    EndScriptedSequence();
    state_ = kFree;
  } else {
    Converse(0, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kFirstTalk;
  }
}

void RoomLusa2::OnDialogueFinished() {
  if (state_ == kFirstTalk) {
    // Cleared before kPointing begins, because OnObjectSequenceLooped starts a pointing special
    // only while this count is 0.
    specialsEnded_ = 0;
    state_ = kPointing;
    return;
  }
  EndScriptedSequence();
  state_ = kFree;
}

void RoomLusa2::OnObjectSequenceLooped(GenericObject* object) {
  const int slot = SlotOf(object);
  if (state_ != kPointing || slot < 0) return;
  // Each points at the switch once, and only while neither has finished.
  if (specialsEnded_ == 0) CharacterPlaySpecial(slot, kPointingSequence);
  hud_->ShowSwitchFlash();
}

void RoomLusa2::OnSpecialEnded(GenericObject* body) {
  const int slot = SlotOf(body);
  if (slot < 0) return;
  CharacterIdle(slot);
  // One special per character is awaited, so the flash stops and play is freed only when the
  // second ends.
  if (++specialsEnded_ == 2) {
    hud_->HideSwitchFlash();
    hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomLusa2::OnClicked(GenericObject* object) {
  if (state_ != kFree) return;
  // Reaching the turtles changes the remarks: Belvan goes from conversation 1 to 3, Lusa from 2 to
  // 4.
  const bool turtles = GetProgressState().turtlesReached != 0;
  if (object == belvan_) {
    Converse(turtles ? 3 : 1, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kRemark;
  } else if (object == lusa_) {
    Converse(turtles ? 4 : 2, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kRemark;
  }
}

void RoomLusa2::OnExitClicked(GenericObject* /*hotspot*/) {
  SkipToFree();
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  // Must follow SkipToFree, which leaves state_ at kFree; kLeaving then makes OnClicked and OnSkip
  // ignore input.
  state_ = kLeaving;
}

void RoomLusa2::OnSkip() {
  if (state_ == kSwimmingIn || state_ == kLeaving) return;
  SkipToFree();
}

void RoomLusa2::SkipToFree() {
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(0);
  CharacterIdle(1);
  // The reminder is set before the flash goes out, so a skip while the switch
  // flashes keeps the reminder the HUD had (a flashing HUD takes no new interval).
  if (!GetProgressState().tutorialDone) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  hud_->HideSwitchFlash();
  EndScriptedSequence();
  state_ = kFree;
}
