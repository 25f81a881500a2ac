#include "game/rooms/RoomObjectives.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"

void RoomObjectives::Enter() {
  EnterStoryRoom("Objectives", {"Volcano", "Objectives"});
  tuli_ = AddStoryCharacter(0, "tuli", "tulihead", "", {.leavesByExits = true, .bobs = true});
  brom_ = AddStoryCharacter(1, "brom", "bromhead", "", {.bobs = true});
  tuli_->Disable();
  brom_->Disable();
  hud_ = CreateTuliHud();
  PlayRoomMusic("theme_brom_22k");
  RegisterCharacterName(0, "tuli");
  RegisterCharacterName(1, "brom");
  LoadConversations("ObjectivesConv");
}

void RoomObjectives::Leave() { LeaveStoryRoom(); }

void RoomObjectives::OnFirstFrame() {
  StartAmbient("tankAmbient");
  Converse(0, Mouth::kNormal, DialogueControl::kScripted);
  // Owned at once; the HUD shows it when Tuli has taken it.
  GetInventory().AddItem(InventoryItem::kBracelet);
  state_ = kTask;
}

void RoomObjectives::OnDialogueFinished() {
  if (state_ == kTask) {
    CharacterPlaySpecial(1, 5, 0, 0);
    BeginScriptedSequence();
    state_ = kBromGives;
  } else if (state_ == kLastWords) {
    SwimOutToNode(0, kSouthwest, SwimOutStart::kAfterSequence);
    state_ = kLeaving;
  }
}

void RoomObjectives::OnSpecialEnded(GenericObject* body) {
  if (state_ == kBromGives && body == brom_) {
    CharacterPlaySpecial(0, 21, 0, 0);
    CharacterPlaySpecial(1, 6, 0, 0);
    if (GameSound* pickup = GetSound("pickup", "fish_move_5")) pickup->Play(SoundLoop::kOnce, SoundStart::kRestart);
    state_ = kTuliTakes;
  } else if (state_ == kTuliTakes && body == tuli_) {
    hud_->RefreshIcons();
    Converse(1, Mouth::kNormal, DialogueControl::kScripted);
    state_ = kLastWords;
  }
}

void RoomObjectives::OnSkip() {
  if (state_ == kLeaving) return;
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(0);
  CharacterIdle(1);
  EndScriptedSequence();
  SwimOutToNode(0, kSouthwest, SwimOutStart::kAfterSequence);
  state_ = kLeaving;
  hud_->RefreshIcons();
}
