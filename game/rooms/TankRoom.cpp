/*
 * Holds the script that the tank rooms share, driven by each room's Setup: its state numbers,
 * conversations, cast and optional pebble. Enter builds the room around Tuli and calls the room's
 * hooks at fixed points; later, clicks are sorted by what was hit, and finished dialogues go to
 * ContinueAfterDialogue before the room is freed. Handovers and remarks are helpers that rooms
 * start themselves, and both lead back to the free state.
 */
#include "game/rooms/TankRoom.h"

#include <algorithm>

#include "base/SaturatingMath.h"
#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"

TankRoom::TankRoom(const Setup& setup) : setup_(setup) {
  const Pebble& pebble = setup_.pebble;
  // A room without a pebble sprite leaves pebble_ empty, which is why each use tests it.
  if (pebble.sprite) pebble_.emplace(pebble.item, pebble.sprite, pebble.conversations, pebble.depth);
}

void TankRoom::OnTxtLine(const char* key, const char* value) {
  if (pebble_) pebble_->OnTxtLine(key, value);
  StoryRoom::OnTxtLine(key, value);
}

void TankRoom::Enter() {
  characterBodies_.clear();
  EnterStoryRoom(setup_.name, {setup_.name});
  tuli_ = AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "", {.leavesByExits = true, .bobs = true});
  // Read before SetUpCast, because rooms place their cast relative to this depth.
  tuliDepth_ = tuli_->GetZ();
  SetUpCast();
  if (pebble_ && setup_.pebble.place) pebble_->Place(*this, *setup_.pebble.place);
  hud_ = CreateTuliHud();
  if (setup_.armSwitchFlash) ArmSwitchFlash();
  SetUpScene();
  if (setup_.music) PlayRoomMusic(setup_.music);
  RegisterCharacterName(kTuliSlot, "tuli");
  for (const CharacterName& character : setup_.characters) {
    if (character.name) RegisterCharacterName(character.slot, character.name);
  }
  LoadConversations(setup_.conversations);
}

void TankRoom::Leave() {
  if (pebble_) pebble_->Remove();
  LeaveStoryRoom();
}

void TankRoom::StartTankAmbience() {
  // A jammed filter stops the tank's hum.
  if (!GetProgressState().filterJammed) StartAmbient("tankAmbient");
}

bool TankRoom::SwimIn() {
  if (!HasEntranceFromPrevious()) return false;
  PlayEntrance(kTuliSlot);
  state_ = setup_.states.swimmingIn;
  return true;
}

void TankRoom::SetFree() {
  EndScriptedSequence();
  state_ = setup_.states.free;
}

void TankRoom::RefreshIconsAndFree() {
  hud_->RefreshIcons();
  SetFree();
}

void TankRoom::PlayPickup() { PlaySoundOnce("pickup", "fish_move_5"); }

void TankRoom::StartHandover(int slot, GenericObject* body, SpecialSequence tuliSpecial, SpecialSequence otherSpecial,
                             HandoverDepth depth) {
  if (depth == HandoverDepth::kInFrontOfOther) tuli_->SetZ(Qel::SatAdd(body->GetZ(), 1));
  CharacterPlaySpecial(kTuliSlot, tuliSpecial);
  CharacterPlaySpecial(slot, otherSpecial);
  PlayPickup();
  // Assigning a whole new value also resets the count of ended specials, so one handover cannot
  // inherit the last one's count.
  handover_ = {.slot = slot, .body = body, .depth = depth};
}

void TankRoom::HandoverSpecialEnded(GenericObject* body) {
  if (!body || (body != tuli_ && body != handover_.body)) return;
  if (body == tuli_) {
    // Tuli drops back to his own depth when his own special ends, even if the other body is still
    // moving.
    if (handover_.depth == HandoverDepth::kInFrontOfOther) tuli_->SetZ(tuliDepth_);
    CharacterIdle(kTuliSlot);
  } else {
    CharacterIdle(handover_.slot);
  }
  if (++handover_.ended == 2) RefreshIconsAndFree();
}

bool TankRoom::Shows(GenericObject* object, int sequence, int frame) {
  // The cast gives null for a null object or one that is no sprite, and the answer is then false.
  const auto* sprite = dynamic_cast<SpriteObject*>(object);
  return sprite && sprite->GetSequence() == sequence && (frame == kAnyFrame || sprite->GetCurrentFrame() == frame);
}

void TankRoom::OnFirstFrame() {
  StartTankAmbience();
  if (!SwimIn()) SetFree();
}

void TankRoom::OnCharacterArrived(GenericObject* /*body*/) {
  // Every arrival frees the room, also one that comes on the way out.
  state_ = setup_.states.free;
}

void TankRoom::OnDialogueFinished() {
  // A room that has started its next step returns true and keeps the state it set.
  if (!ContinueAfterDialogue()) SetFree();
}

void TankRoom::OnClicked(GenericObject* object) {
  if (state_ != setup_.states.free || !object) return;
  if (pebble_ && pebble_->IsPebble(object)) {
    pebble_->Click(*this);
    // The pebble's talk counts as a remark, so its end frees the room through OnDialogueFinished.
    state_ = setup_.states.remark;
    return;
  }
  if (object == tuli_) {
    OnCharacterClicked(Speaker::kTuli);
  } else if (std::ranges::find(characterBodies_, object) != characterBodies_.end()) {
    OnCharacterClicked(Speaker::kOther);
  } else {
    OnFreeClick(object);
  }
}

void TankRoom::OnExitClicked(GenericObject* /*hotspot*/) {
  // Calls Skip rather than OnSkip, so an exit also works in states that Space may not skip. Skip
  // frees the room, so leaving has to be set after it.
  Skip();
  JumpToLastFrame(tuli_);
  state_ = setup_.states.leaving;
}

void TankRoom::OnSkip() {
  if (state_ == setup_.states.swimmingIn || state_ == setup_.states.leaving) return;
  if (std::ranges::find(setup_.unskippable, state_) != setup_.unskippable.end()) return;
  Skip();
}

void TankRoom::AddCharacterBody(GenericObject* body) {
  if (body) characterBodies_.push_back(body);
}

void TankRoom::Remark(int id) {
  Converse(id, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = setup_.states.remark;
}

// Both speakers share one numbering: id 1 is conversation 1 for Tuli and kOtherRemarks + 1 for the
// other.
void TankRoom::RemarkBy(Speaker speaker, int id) { Remark(speaker == Speaker::kTuli ? id : kOtherRemarks + id); }

int TankRoom::CharmRemark() const {
  enum Rung { kHasCharm, kAllCharms, kCharmsGiven, kFilterJammed };
  const ProgressState& progress = GetProgressState();
  Rung rung = kAllCharms;
  // Too few charms wins over the story flags, and a jammed filter counts only once the charms were
  // given. With charmLadder 2, charms given and the filter running, the rung is 2 and the result
  // 4.
  if (GetInventory().CountCharms() <= kFewCharms) {
    rung = kHasCharm;
  } else if (progress.charmsGiven) {
    rung = progress.filterJammed ? kFilterJammed : kCharmsGiven;
  }
  return setup_.charmLadder + rung;
}
