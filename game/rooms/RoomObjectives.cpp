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
  Converse(0, false, true);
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
    SwimOutToNode(0, kSouthwest, true);
    state_ = kLeaving;
  }
}

void RoomObjectives::OnSpecialEnded(GenericObject* body) {
  if (state_ == kBromGives && body == brom_) {
    CharacterPlaySpecial(0, 21, 0, 0);
    CharacterPlaySpecial(1, 6, 0, 0);
    if (GameSound* pickup = GetSound("pickup", "fish_move_5", false)) pickup->Play(false, true);
    state_ = kTuliTakes;
  } else if (state_ == kTuliTakes && body == tuli_) {
    hud_->RefreshIcons();
    Converse(1, false, true);
    state_ = kLastWords;
  }
}

void RoomObjectives::OnSkip() {
  if (state_ == kLeaving) return;
  StopDialogue(true);
  CharacterIdle(0);
  CharacterIdle(1);
  EndScriptedSequence();
  SwimOutToNode(0, kSouthwest, true);
  state_ = kLeaving;
  hud_->RefreshIcons();
}
