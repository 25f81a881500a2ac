/*
 * Plays a fixed scene without clicks: conversation 0, Brom's fetching special, the handover,
 * conversation 1, then Tuli's swim out. OnDialogueFinished and OnSpecialEnded take turns advancing
 * state_, each reacting only in the states it owns. OnSkip jumps from any earlier state to the
 * swim out.
 */
#include "game/rooms/RoomObjectives.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"

void RoomObjectives::Enter() {
  EnterStoryRoom("Objectives", {"Volcano", "Objectives"});
  tuli_ = AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "", {.leavesByExits = true, .bobs = true});
  brom_ = AddStoryCharacter(kBromSlot, "brom", "bromhead", "", {.bobs = true});
  tuli_->Disable();
  brom_->Disable();
  hud_ = CreateTuliHud();
  PlayRoomMusic("theme_brom_22k");
  RegisterCharacterName(kTuliSlot, "tuli");
  RegisterCharacterName(kBromSlot, "brom");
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
    CharacterPlaySpecial(kBromSlot, kBromFetchesBracelet);
    BeginScriptedSequence();
    state_ = kBromGives;
  } else if (state_ == kLastWords) {
    SwimOutToNode(kTuliSlot, kSouthwest, SwimOutStart::kAfterSequence);
    state_ = kLeaving;
  }
}

void RoomObjectives::OnSpecialEnded(GenericObject* body) {
  // The body is checked along with the state because both characters play specials in the
  // handover. Brom's fetching starts it, and only Tuli's own ending leads to the last words.
  if (state_ == kBromGives && body == brom_) {
    CharacterPlaySpecial(kTuliSlot, kTuliTakesBracelet);
    CharacterPlaySpecial(kBromSlot, kBromGivesBracelet);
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
  CharacterIdle(kTuliSlot);
  CharacterIdle(kBromSlot);
  EndScriptedSequence();
  SwimOutToNode(kTuliSlot, kSouthwest, SwimOutStart::kAfterSequence);
  // A dialogue or special that ends after this finds no matching state, so the swim out is not
  // started again.
  state_ = kLeaving;
  // The bracelet has been in the inventory since the first frame, so a skip before the handover
  // only has to make the HUD show it.
  hud_->RefreshIcons();
}
