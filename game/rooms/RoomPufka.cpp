#include "game/rooms/RoomPufka.h"

#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomPufkaData.h"
#include "game/framework/hud/TuliHud.h"

namespace {

constexpr int kTuliSlot = 0;
constexpr int kPufkaSlot = 1;
constexpr int kBromSlot = 2;
constexpr int kFewCharms = 5;

// Conversations of "pufkaConv".
constexpr int kTuliBeforeTalk = 0;
constexpr int kTuliAsked = 1;
constexpr int kTuliHasCharm = 2;
constexpr int kTuliAllCharms = 3;
constexpr int kTuliCharmsGiven = 4;
constexpr int kTuliFilterJammed = 5;
constexpr int kPufkaReminder = 6;
constexpr int kPufkaAsks = 10;
constexpr int kPufkaGivesCharm = 11;
constexpr int kPufkaHasGiven = 12;
constexpr int kPufkaAllCharms = 13;
constexpr int kPufkaCharmsGiven = 14;
constexpr int kPufkaFilterJammed = 15;
constexpr int kPebbleConversations = 20;

}  // namespace

RoomPufka::RoomPufka() : pebble_(InventoryItem::kPebbleSquare, "pufka_pebble", kPebbleConversations) {}

void RoomPufka::OnTxtLine(const char* key, const char* value) {
  pebble_.OnTxtLine(key, value);
  StoryRoom::OnTxtLine(key, value);
}

void RoomPufka::Enter() {
  EnterStoryRoom("Pufka", {"Pufka"});
  tuli_ = AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "", true, false, true);
  pufka_ = AddStoryCharacter(kPufkaSlot, "pufka", "pufkahead", "", false, false, true);
  brom_ = AddStoryCharacter(kBromSlot, "brom", nullptr, "", false, true, true);
  brom_->Disable();
  pebble_.Place(*this, gRoomPufkaData.pebblePlace);
  hud_ = CreateTuliHud();
  ArmSwitchFlash();
  PlayRoomMusic("theme_pufka22k");
  RegisterCharacterName(kTuliSlot, "tuli");
  RegisterCharacterName(kPufkaSlot, "pufka");
  LoadConversations("pufkaConv");
  timer_ = MakeTimer("pufkatimer", kReminderResumeMs);
  if (gRoomPufkaData.talkStage == 1) timer_->Start(kReminderResumeMs);
}

void RoomPufka::Leave() {
  pebble_.Remove();
  LeaveStoryRoom();
}

void RoomPufka::OnFirstFrame() {
  // A jammed filter stops the tank's hum.
  if (!GetProgressState().filterJammed) StartAmbient("tankAmbient");
  if (HasEntranceFromPrevious()) {
    PlayEntrance(kTuliSlot);
    state_ = kSwimmingIn;
  } else {
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomPufka::OnCharacterArrived(GenericObject* /*body*/) {
  // On the way out an arrival no longer frees the room.
  if (state_ != kLeaving) state_ = kFree;
}

void RoomPufka::OnDialogueFinished() {
  if (state_ == kCharmTalk) {
    CharacterPlaySpecial(kPufkaSlot, 21, 0, 0);
    specialsEnded_ = 0;
    BeginScriptedSequence();
    state_ = kPufkaShows;
  } else if (state_ != kLeaving) {
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomPufka::OnSpecialEnded(GenericObject* body) {
  if (state_ == kPufkaShows) {
    CharacterPlaySpecial(kTuliSlot, 21, 0, 0);
    CharacterPlaySpecial(kPufkaSlot, 22, 0, 0);
    if (GameSound* pickup = GetSound("pickup", "fish_move_5", false)) pickup->Play(false, true);
    state_ = kHandover;
  } else if (state_ == kHandover && (body == tuli_ || body == pufka_)) {
    CharacterIdle(body == tuli_ ? kTuliSlot : kPufkaSlot);
    if (++specialsEnded_ == 2) {
      hud_->RefreshIcons();
      EndScriptedSequence();
      state_ = kFree;
    }
  }
}

void RoomPufka::Remark(int id) {
  Converse(id, false, false);
  state_ = kRemark;
}

void RoomPufka::TuliRemark() {
  const ProgressState& progress = GetProgressState();
  switch (gRoomPufkaData.talkStage) {
    case 0:
      Remark(kTuliBeforeTalk);
      return;
    case 1:
      Remark(kTuliAsked);
      return;
    default:
      break;
  }
  if (GetInventory().CountCharms() <= kFewCharms) {
    Remark(kTuliHasCharm);
  } else if (progress.charmsGiven) {
    Remark(progress.filterJammed ? kTuliFilterJammed : kTuliCharmsGiven);
  } else {
    Remark(kTuliAllCharms);
  }
}

void RoomPufka::PufkaRemark() {
  const ProgressState& progress = GetProgressState();
  switch (gRoomPufkaData.talkStage) {
    case 0:
      gRoomPufkaData.talkStage = 1;
      timer_->Start(kReminderFirstMs);
      Remark(kPufkaAsks);
      return;
    case 1:
      Converse(kPufkaGivesCharm, false, false);
      gRoomPufkaData.talkStage = 2;
      state_ = kCharmTalk;
      GetInventory().AddItem(InventoryItem::kPufkaCharm);
      timer_->Stop(false);
      return;
    default:
      break;
  }
  if (GetInventory().CountCharms() <= kFewCharms) {
    Remark(kPufkaHasGiven);
  } else if (progress.charmsGiven) {
    Remark(progress.filterJammed ? kPufkaFilterJammed : kPufkaCharmsGiven);
  } else {
    Remark(kPufkaAllCharms);
  }
}

void RoomPufka::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == tuli_) {
    TuliRemark();
  } else if (object == pufka_) {
    PufkaRemark();
  } else if (pebble_.IsPebble(object)) {
    pebble_.Click(*this);
    state_ = kRemark;
  }
}

void RoomPufka::OnTimerFired(GameTimer* timer) {
  if (timer != timer_ || gRoomPufkaData.talkStage != 1) return;
  if (state_ == kFree) {
    Converse(kPufkaReminder, false, false);
    timer_->Start(kReminderRepeatMs);
    state_ = kRemark;
  } else {
    timer_->Start(kReminderRetryMs);
  }
}

void RoomPufka::OnExitClicked(GenericObject* /*hotspot*/) {
  Skip();
  JumpToLastFrame(tuli_);
  state_ = kLeaving;
}

void RoomPufka::OnSkip() {
  if (state_ == kSwimmingIn || state_ == kLeaving) return;
  Skip();
}

void RoomPufka::Skip() {
  timer_->Stop(false);
  if (gRoomPufkaData.talkStage == 1) timer_->Start(kReminderResumeMs);
  StopDialogue(true);
  CharacterIdle(kTuliSlot);
  CharacterIdle(kPufkaSlot);
  hud_->RefreshIcons();
  EndScriptedSequence();
  state_ = kFree;
}
