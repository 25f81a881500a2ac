/*
 * Plays Brom's explanation in two conversations with a pause between them, in which the HUD's
 * switch flash shows. The end of the first conversation starts the timer, the timer starts the
 * second, and its end frees the room; a click on Brom then runs the whole chain again.
 */
#include "game/rooms/RoomTutorial.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/ProgressState.h"

void RoomTutorial::Enter() {
  EnterStoryRoom("Tutorial", {"Tutorial", "Volcano"});
  brom_ = AddStoryCharacter(0, "brom", "bromhead", "", {.leavesByExits = true, .bobs = true});
  hud_ = CreateTuliHud();
  PlayRoomMusic("theme_brom_22k");
  bromTimer_ = MakeTimer("bromtimer", kBromTimerMs);
  RegisterCharacterName(0, "brom");
  LoadConversations("TutorialConv");
}

void RoomTutorial::Leave() { LeaveStoryRoom(); }

void RoomTutorial::OnThreadSwitch() {
  GetProgressState().tankLastNode = Node::kObjectives;
  StoryRoom::OnThreadSwitch();
}

void RoomTutorial::OnFirstFrame() {
  StartAmbient("tankAmbient");
  Converse(0, Mouth::kNormal, DialogueControl::kPlayer);
  // Set as the talk starts, so skipping the explanation still counts as having done the tutorial.
  GetProgressState().tutorialDone = 1;
  state_ = kExplaining;
}

void RoomTutorial::OnDialogueFinished() {
  if (state_ == kExplaining) {
    CharacterIdle(0);
    hud_->ShowSwitchFlash();
    bromTimer_->Start(kBromTimerMs);
    state_ = kPointing;
    return;
  }
  hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  state_ = kFree;
}

void RoomTutorial::OnTimerFired(GameTimer* timer) {
  if (timer != bromTimer_) return;
  hud_->HideSwitchFlash();
  Converse(1, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kSecondTalk;
}

void RoomTutorial::OnClicked(GenericObject* object) {
  if (state_ != kFree || object != brom_) return;
  // Set to 0 for the replay; the end of the second conversation or a skip restores the reminder.
  hud_->SetSwitchBlinkInterval(0);
  Converse(0, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kExplaining;
}

void RoomTutorial::OnSkip() {
  // A running dialogue ends with its event, which the script takes at once.
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(0);
  // Stopping the first conversation runs OnDialogueFinished, which shows the flash and starts this
  // timer. Both must be undone here, or the second conversation would start after the skip.
  bromTimer_->Stop(TimerStop::kSilent);
  hud_->HideSwitchFlash();
  hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  state_ = kFree;
  EndScriptedSequence();
}
