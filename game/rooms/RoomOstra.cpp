/*
 * Runs the talks with Ostra and the trade of the Frond for her charm as a chain of states, each
 * step started by the end of the last. A click first queues a conversation and then calls Peel;
 * the end of that special starts the queued dialogue, the dialogue's end calls StickBack, and the
 * end of that special frees the room. UseItem enters a longer chain that OnSpecialEnded and
 * ContinueAfterDialogue carry from kFrondGiven to kThanksTalk. The flag peeled_ ties the two
 * halves of a remark together, and gRoomOstraData with the story progress decides which line is
 * heard.
 */
#include "game/rooms/RoomOstra.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Background.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomOstraData.h"

const TankRoom::Setup RoomOstra::kSetup = {
    .name = "Ostra",
    .music = "theme_ostra_22k",
    .conversations = "OstraConv",
    .characters = {{{.slot = kOstraSlot, .name = "ostra"}}},
    .states = TankRoom::StatesOf<RoomOstra>(),
    .stateNames = RoomOstra::kStateNames,
};

RoomOstra::RoomOstra() : TankRoom(kSetup) {}

void RoomOstra::SetUpCast() {
  const ProgressState& progress = GetProgressState();
  // The jammed filter outranks the given charms, so with both flags set the third picture shows.
  const char* picture = progress.filterJammed ? "ostraBKG3" : (progress.charmsGiven ? "ostraBKG2" : "ostraBKG1");
  background_ = CreateOwnObject<Background>("bg1", picture, 0, Visibility::kShown);
  ostra_ = AddStoryCharacter(kOstraSlot, "ostra", "Ostrahead", "", {});
  AddCharacterBody(ostra_);
}

void RoomOstra::SetUpScene() {
  // Only clicks are compared with the calendar: a room without one plays on.
  calendar_ = FindObject("calendar");
  frond_ = Require("frond");
  peel_ = GetSound("peel", "ostra_peel");
  unpeel_ = GetSound("unpeel", "ostra_stick");
  // Owning the charm means the frond was traded, so on later visits it is in view from the start.
  SetShown(frond_, GetInventory().Owns(InventoryItem::kOstraCharm));
}

void RoomOstra::OnFrame() {
  // The frond appears partway through Tuli's special, from frame 34 on; the end of that special
  // shows it as well, should no frame past 33 have been seen.
  if (state_ == kFrondGiven && CurrentFrame(tuli_) > kFrondHandedFrame) SetShown(frond_, true);
}

void RoomOstra::OnCharacterArrived(GenericObject* /*body*/) { SetFree(); }

// The conversation must be queued before this, because the end of the special starts whatever is
// queued. Setting peeled_ makes the end of that dialogue call StickBack.
void RoomOstra::Peel() {
  CharacterPlaySpecial(kOstraSlot, kOstraPeelsOff);
  peeled_ = true;
  PlaySoundOnce(peel_);
  state_ = kPeeling;
}

void RoomOstra::StickBack() {
  CharacterPlaySpecial(kOstraSlot, kOstraSticksBack);
  // Back on the glass: the next dialogue's end does not stick her again.
  peeled_ = false;
  PlaySoundOnce(unpeel_);
  state_ = kSticking;
}

// The first matching rung wins, and meeting Ostra comes before everything else. With the message
// already delivered, a first click still gives only 20; the second gives 22 and the Calendar, and
// later ones 23, 24 or 25 by progress.
void RoomOstra::QueueCalendarRemark() {
  const ProgressState& progress = GetProgressState();
  int id = kCalendarFirst;
  if (!gRoomOstraData.ostraMet) {
    gRoomOstraData.ostraMet = 1;
  } else if (!progress.messageDelivered) {
    id = kCalendarNotYet;
  } else if (!gRoomOstraData.calendarTaken) {
    id = kCalendarGiven;
    gRoomOstraData.calendarTaken = 1;
    // The HUD shows it once Ostra has said her line.
    GetInventory().AddItem(InventoryItem::kCalendar);
  } else if (progress.charmsGiven) {
    id = progress.filterJammed ? kCalendarJammed : kCalendarCharmsGiven;
  } else {
    id = kCalendarLater;
  }
  PlayConversation(id);
}

// Tuli and Ostra share one ladder and the ostraMet flag with the calendar, so a first click on any
// of the three uses up the first talk. Ostra's version of a line lies kOtherRemarks above Tuli's.
void RoomOstra::QueueRemark(Speaker speaker) {
  const ProgressState& progress = GetProgressState();
  int id = kHasCharm;
  if (!gRoomOstraData.ostraMet) {
    id = kFirstTalk;
    gRoomOstraData.ostraMet = 1;
  } else if (!GetInventory().Owns(InventoryItem::kOstraCharm)) {
    id = kFrondHint;
    GetProgressState().ostraHintHeard = 1;
  } else if (progress.charmsGiven) {
    id = progress.filterJammed ? kFilterJammed : kCharmsGiven;
  }
  PlayConversation(speaker == Speaker::kTuli ? id : kOtherRemarks + id);
}

void RoomOstra::OnCharacterClicked(Speaker speaker) {
  QueueRemark(speaker);
  Peel();
}

void RoomOstra::OnFreeClick(GenericObject* object) {
  if (object != calendar_) return;
  QueueCalendarRemark();
  Peel();
}

// Returns false only when the Frond is taken; in all other cases it returns true with consumed, if
// given, set to false.
bool RoomOstra::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (state_ != kFree && state_ != kRemark) return true;
  if (item != InventoryItem::kFrond || !ostra_->HitTest(x, y)) return true;
  // A remark still playing gives way to the Frond.
  if (state_ == kRemark) Skip();
  if (consumed) *consumed = true;
  CharacterPlaySpecial(kTuliSlot, kTuliGivesFrond);
  PlayPickup();
  Inventory& inventory = GetInventory();
  // The trade is settled before the scene plays, so skipping the scene cannot lose the charm. The
  // icons are refreshed between the removal and the addition: the Frond goes at once, while the
  // charm waits for the refresh after the handover.
  inventory.RemoveItem(InventoryItem::kFrond);
  hud_->RefreshIcons();
  inventory.AddItem(InventoryItem::kOstraCharm);
  state_ = kFrondGiven;
  return false;
}

void RoomOstra::OnSpecialEnded(GenericObject* body) {
  switch (state_) {
    case kPeeling:
      StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
      state_ = kRemark;
      break;
    case kSticking:
      EndScriptedSequence();
      CharacterIdle(kOstraSlot);
      state_ = kFree;
      break;
    case kFrondGiven:
      CharacterIdle(kTuliSlot);
      CharacterPlaySpecial(kOstraSlot, kOstraPeelsOff);
      SetShown(frond_, true);
      PlaySoundOnce(peel_);
      state_ = kOstraTakes;
      break;
    case kOstraTakes:
      Converse(kFrondThanks, Mouth::kNormal, DialogueControl::kScripted);
      peeled_ = false;
      state_ = kFrondTalk;
      break;
    case kOstraReaches:
      CharacterPlaySpecial(kOstraSlot, kOstraHandsOverCharm);
      CharacterPlaySpecial(kTuliSlot, kTuliTakesCharm);
      PlayPickup();
      state_ = kCharmHandover;
      break;
    case kCharmHandover:
      // Only the ends of Tuli's and Ostra's specials count. If Tuli ends first he goes idle and
      // the count is 1; Ostra's end makes it 2 and starts conversation 31.
      if (!body || (body != tuli_ && body != ostra_)) break;
      if (body == tuli_) CharacterIdle(kTuliSlot);
      if (++handoverEnded_ == 2) {
        hud_->RefreshIcons();
        Converse(kCharmThanks, Mouth::kNormal, DialogueControl::kScripted);
        state_ = kThanksTalk;
      }
      break;
    default:
      break;
  }
}

bool RoomOstra::ContinueAfterDialogue() {
  if (state_ != kFrondTalk) {
    // What a line gave or took shows in the HUD.
    hud_->RefreshIcons();
    return false;
  }
  CharacterPlaySpecial(kOstraSlot, kOstraFetchesCharm);
  // Cleared before either handover special can start, so the count begins at 0.
  handoverEnded_ = 0;
  BeginScriptedSequence();
  state_ = kOstraReaches;
  return true;
}

void RoomOstra::OnDialogueFinished() {
  TankRoom::OnDialogueFinished();
  if (peeled_) StickBack();
}

void RoomOstra::Skip() {
  // Kept from before the dialogue is stopped, since handling its end can change state_, for
  // example to kSticking or kOstraReaches.
  const int was = state_;
  // Stopped with its event: the dialogue's end is handled at once.
  StopDialogue(DialogueEnd::kPosted);
  // The end just handled may have started StickBack, so its sound is stopped here and its special
  // gives way to the idle below.
  if (peel_) peel_->Stop();
  if (unpeel_) unpeel_->Stop();
  CharacterIdle(kTuliSlot);
  CharacterIdle(kOstraSlot);
  // A skip during the peel itself would leave this set, and a later dialogue's end could then
  // stick her back without a peel before it.
  peeled_ = false;
  // A frond that was handed over stays with Ostra.
  if (state_ == kFrondGiven || (was >= kFrondGiven && was <= kThanksTalk)) SetShown(frond_, true);
  RefreshIconsAndFree();
}
