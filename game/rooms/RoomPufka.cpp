/*
 * Leads the player through two talks with Pufka, the second of which hands over the charm, and
 * nags in between. The saved talkStage picks the lines and says whether the reminder timer may
 * act: 0 before the first talk, 1 while the question is open, 2 once the charm is given. The charm
 * talk runs on through ContinueAfterDialogue and OnSpecialEnded into the handover; other talks end
 * as plain remarks.
 */
#include "game/rooms/RoomPufka.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomPufkaData.h"

const TankRoom::Setup RoomPufka::kSetup = {
    .name = "Pufka",
    .music = "theme_pufka22k",
    .conversations = "pufkaConv",
    .characters = {{{.slot = kPufkaSlot, .name = "pufka"}}},
    .states = TankRoom::StatesOf<RoomPufka>(),
    .stateNames = RoomPufka::kStateNames,
    .charmLadder = kCharmLadder,
    .pebble = {.item = InventoryItem::kPebbleSquare,
               .sprite = "pufka_pebble",
               .conversations = kPebbleConversations,
               .place = &gRoomPufkaData.pebblePlace},
};

RoomPufka::RoomPufka() : TankRoom(kSetup) {}

void RoomPufka::SetUpCast() {
  pufka_ = AddStoryCharacter(kPufkaSlot, "pufka", "pufkahead", "", {.bobs = true});
  AddCharacterBody(pufka_);
  brom_ = AddStoryCharacter(kBromSlot, "brom", nullptr, "", {.noListening = true, .bobs = true});
  brom_->Disable();
}

void RoomPufka::SetUpScene() {
  timer_ = MakeTimer("pufkatimer", kReminderResumeMs);
  // Coming back with the question still open resumes the reminders, the first after 10 s.
  if (gRoomPufkaData.talkStage == 1) timer_->Start(kReminderResumeMs);
}

bool RoomPufka::ContinueAfterDialogue() {
  if (state_ != kCharmTalk) return false;
  CharacterPlaySpecial(kPufkaSlot, kPufkaShowsCharm);
  BeginScriptedSequence();
  state_ = kPufkaShows;
  return true;
}

void RoomPufka::OnSpecialEnded(GenericObject* body) {
  if (state_ == kPufkaShows) {
    StartHandover(kPufkaSlot, pufka_, kTuliTakesCharm, kPufkaHandsOverCharm);
    state_ = kHandover;
  } else if (state_ == kHandover) {
    HandoverSpecialEnded(body);
  }
}

void RoomPufka::TuliRemark() {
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
  Remark(CharmRemark());
}

// Only clicks on Pufka move talkStage on; clicks on Tuli just comment on it.
void RoomPufka::PufkaRemark() {
  switch (gRoomPufkaData.talkStage) {
    case 0:
      gRoomPufkaData.talkStage = 1;
      timer_->Start(kReminderFirstMs);
      Remark(kPufkaAsks);
      return;
    case 1:
      Converse(kPufkaGivesCharm, Mouth::kNormal, DialogueControl::kPlayer);
      // Stage and charm are settled as the talk begins, so skipping the rest of the scene still
      // leaves Tuli with the charm.
      gRoomPufkaData.talkStage = 2;
      state_ = kCharmTalk;
      GetInventory().AddItem(InventoryItem::kPufkaCharm);
      timer_->Stop(TimerStop::kSilent);
      return;
    default:
      break;
  }
  RemarkBy(Speaker::kOther, CharmRemark());
}

void RoomPufka::OnCharacterClicked(Speaker speaker) {
  if (speaker == Speaker::kTuli) {
    TuliRemark();
  } else {
    PufkaRemark();
  }
}

// If the room is busy, the reminder tries again every 2 s until it is free. After a reminder the
// next comes 12 s from its start, so a first talk left unanswered is followed up at 15 s and, with
// the room free, at 27 s.
void RoomPufka::OnTimerFired(GameTimer* timer) {
  if (timer != timer_ || gRoomPufkaData.talkStage != 1) return;
  if (state_ == kFree) {
    Converse(kPufkaReminder, Mouth::kNormal, DialogueControl::kPlayer);
    timer_->Start(kReminderRepeatMs);
    state_ = kRemark;
  } else {
    timer_->Start(kReminderRetryMs);
  }
}

void RoomPufka::Skip() {
  // The wait starts afresh on a skip, so a reminder cannot follow at once; at stage 2 the timer
  // stays stopped.
  timer_->Stop(TimerStop::kSilent);
  if (gRoomPufkaData.talkStage == 1) timer_->Start(kReminderResumeMs);
  StopDialogue(DialogueEnd::kPosted);
  // Idling comes after the stop, since the end of the charm talk may have started Pufka's special,
  // which must not play on.
  CharacterIdle(kTuliSlot);
  CharacterIdle(kPufkaSlot);
  RefreshIconsAndFree();
}
