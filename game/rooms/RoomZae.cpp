/*
 * Runs the scene as a state machine on top of TankRoom: a click or a used Pearl starts a step, and
 * the ends of specials and dialogues move it on. The Pearl leads from UseItem through two parallel
 * specials to the thanks talk, then to Zae's reach and the shared handover; the frond leads from a
 * talk to Tuli taking it. Inventory and gRoomZaeData change when a chain starts, not when it ends,
 * so Skip can cut one short and has just bodies, depth, props and icons to put right.
 */
#include "game/rooms/RoomZae.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Character.h"
#include "game/framework/objects/TalkingHead.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomZaeData.h"

const TankRoom::Setup RoomZae::kSetup = {
    .name = "Zae",
    .music = "theme_zae_22k",
    .conversations = "ZaeConv",
    .characters = {{{.slot = kSadSlot, .name = "szae"}, {.slot = kHappySlot, .name = "hzae"}}},
    .states = TankRoom::StatesOf<RoomZae>(),
    .stateNames = RoomZae::kStateNames,
    .charmLadder = kCharmLadder,
    .pebble = {.item = InventoryItem::kPebbleDiamond,
               .sprite = "Zae_pebble",
               .conversations = kPebbleConversations,
               .place = &gRoomZaeData.pebblePlace},
};

RoomZae::RoomZae() : TankRoom(kSetup) {}

void RoomZae::SetUpCast() {
  // Pufka only stands by: no head, no listening, no clicks.
  AddStoryCharacter(kPufkaSlot, "pufka", nullptr, "", {.noListening = true})->Disable();
  const bool pearlOwned = GetInventory().Owns(InventoryItem::kPearl);
  if (!gRoomZaeData.pearlGiven) {
    // No sad pair is built once the Pearl was given, so UseItem and Skip test sad_ before using
    // it. Her body is created one depth above Tuli, her head one above that.
    sad_ = CreateOwnObject<Character>("zaesad", "Zae_ZaeSadAnim", tuliDepth_ + 1, Visibility::kShown);
    sadHead_ = CreateOwnObject<TalkingHead>("headsad", "Zae_ZaeSadTalkies", tuliDepth_ + 2, Visibility::kHidden);
    sad_->MoveBy(0.0f, kZaeRise);
    AddStoryCharacter(kSadSlot, "zaesad", "headsad", "", {.bobs = true});
    AddCharacterBody(sad_);
  }
  // The happy pair comes for a Pearl still to give or one given (the record
  // says 1); the happy body hides while the Pearl is owned.
  if (pearlOwned || gRoomZaeData.pearlGiven == 1) MakeHappyZae(pearlOwned ? Visibility::kHidden : Visibility::kShown);
}

void RoomZae::SetUpScene() {
  pearl_ = Require("pearl");
  if (!gRoomZaeData.pearlGiven) SetShown(pearl_, false);
  frond_ = Require("frond");
  if (gRoomZaeData.frondTaken == 1) SetShown(frond_, false);
}

void RoomZae::MakeHappyZae(Visibility visibility) {
  // With the Pearl owned on arrival, SetUpCast has already built the hidden pair and the later
  // call from UseItem changes nothing.
  if (happy_) return;
  happy_ = CreateOwnObject<Character>("zaehappy", "Zae_ZaeHappyAnim", tuliDepth_ + 1, visibility);
  happyHead_ = CreateOwnObject<TalkingHead>("headhappy", "Zae_ZaeHappyTalkies", tuliDepth_ + 2, Visibility::kHidden);
  happy_->MoveBy(0.0f, kZaeRise);
  AddStoryCharacter(kHappySlot, "zaehappy", "headhappy", "", {.bobs = true});
  AddCharacterBody(happy_);
}

void RoomZae::OnFrame() {
  // The test is strict: with kPearlUpFrame at 97 the pearl first shows at frame 98.
  if (state_ == kPearlGiven && CurrentFrame(happy_) > kPearlUpFrame) SetShown(pearl_, true);
  // Starts at Tuli's frame 15. Without the Shows test the frond's sequence would start over on
  // each later frame.
  if (state_ == kFrondTaken && CurrentFrame(tuli_) > kFrondLooseFrame && !Shows(frond_, 1)) {
    PlaySequence(frond_, 1);
  }
}

void RoomZae::OnObjectSequenceEnded(GenericObject* object) {
  // The frond comes loose once, then is gone.
  if (object && object == frond_ && Shows(frond_, 1)) SetShown(frond_, false);
}

// Returns true when nothing was used: the wrong state, another item, or a point that misses sad
// Zae. Only a Pearl that reaches her sets consumed and returns false.
bool RoomZae::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (state_ != kFree && state_ != kRemark) return true;
  if (item != InventoryItem::kPearl || !sad_ || !sad_->HitTest(x, y)) return true;
  // A remark still playing gives way to the Pearl.
  if (state_ == kRemark) Skip();
  if (consumed) *consumed = true;
  MakeHappyZae(Visibility::kHidden);
  CharacterIdle(kSadSlot);
  SetShown(sad_, false);
  SetShown(happy_, true);
  CharacterIdle(kHappySlot);
  CharacterPlaySpecial(kTuliSlot, kTuliGivesPearl);
  CharacterPlaySpecial(kHappySlot, kZaePutsPearlUp);
  Inventory& inventory = GetInventory();
  inventory.RemoveItem(InventoryItem::kPearl);
  // This refresh comes before the charm is added; the icons are refreshed again when the handover
  // ends or is skipped.
  hud_->RefreshIcons();
  inventory.AddItem(InventoryItem::kZaeCharm);
  pearlSound_ = GetSound("21710", "ZORB_21710");
  PlaySoundOnce(pearlSound_);
  // Recorded before the animations play, so cutting the scene short cannot lose the gift or offer
  // it twice.
  gRoomZaeData.pearlGiven = 1;
  // OnSpecialEnded looks for a count of exactly 2, so the count has to start from 0.
  pearlEnded_ = 0;
  gRoomZaeData.zaeMet = 1;
  BeginScriptedSequence();
  state_ = kPearlGiven;
  return false;
}

void RoomZae::OnSpecialEnded(GenericObject* body) {
  const bool tuliOrHappy = body && (body == tuli_ || body == happy_);
  if (state_ == kPearlGiven && tuliOrHappy) {
    CharacterIdle(body == tuli_ ? kTuliSlot : kHappySlot);
    // The two specials may end in either order: the first to end only idles its body, the second
    // starts the thanks talk.
    if (++pearlEnded_ == 2) {
      // The pearl is up whatever frame the animation stopped on.
      SetShown(pearl_, true);
      Converse(kPearlThanks, Mouth::kNormal, DialogueControl::kPlayer);
      state_ = kPearlTalk;
    }
  } else if (state_ == kZaeReaches) {
    // Zae was created at tuliDepth_ + 1, so the handover lifts Tuli to tuliDepth_ + 2 until his
    // special ends.
    StartHandover(kHappySlot, happy_, kTuliTakesCharm, kZaeGivesCharm, HandoverDepth::kInFrontOfOther);
    state_ = kCharmHandover;
  } else if (state_ == kCharmHandover) {
    HandoverSpecialEnded(body);
  } else if (state_ == kFrondTaken) {
    CharacterIdle(kTuliSlot);
    RefreshIconsAndFree();
  }
}

// True tells TankRoom::OnDialogueFinished that a next step has begun; false lets it free the room,
// as after a plain remark.
bool RoomZae::ContinueAfterDialogue() {
  switch (state_) {
    case kPearlTalk:
      CharacterPlaySpecial(kHappySlot, kZaeFetchesCharm);
      BeginScriptedSequence();
      state_ = kZaeReaches;
      return true;
    case kFrondTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliTakesFrond);
      BeginScriptedSequence();
      state_ = kFrondTaken;
      return true;
    default:
      return false;
  }
}

void RoomZae::OnCharacterClicked(Speaker speaker) {
  int id = kFirstTalk;
  if (!gRoomZaeData.zaeMet) {
    gRoomZaeData.zaeMet = 1;
  } else if (!gRoomZaeData.pearlGiven) {
    id = kStillSad;
  } else {
    // By now the Pearl was given, so the ladder gives conversation 2 to 5 for Tuli; RemarkBy
    // shifts the number when Zae was clicked.
    id = CharmRemark();
  }
  RemarkBy(speaker, id);
}

void RoomZae::FrondClicked() {
  // The default for the branches below; only the last one, where the frond is given, replaces it
  // with kFrondTalk so that the talk leads on to the taking.
  state_ = kRemark;
  if (!gRoomZaeData.zaeMet) {
    gRoomZaeData.zaeMet = 1;
    Converse(kFirstTalk, Mouth::kNormal, DialogueControl::kPlayer);
  } else if (!GetProgressState().ostraHintHeard) {
    Converse(gRoomZaeData.pearlGiven ? kFrondNoHint : kFrondNotYet, Mouth::kNormal, DialogueControl::kPlayer);
  } else if (!gRoomZaeData.pearlGiven) {
    Converse(kFrondStillSad, Mouth::kNormal, DialogueControl::kPlayer);
  } else {
    Converse(kFrondGiven, Mouth::kNormal, DialogueControl::kPlayer);
    // Tuli owns the frond as soon as the talk starts; its icon waits for the refresh at the end of
    // his special or in Skip.
    GetInventory().AddItem(InventoryItem::kFrond);
    gRoomZaeData.frondTaken = 1;
    state_ = kFrondTalk;
  }
}

void RoomZae::OnFreeClick(GenericObject* object) {
  if (object == frond_) {
    FrondClicked();
  } else if (object == pearl_) {
    Converse(kPearlLooked, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  }
}

void RoomZae::Skip() {
  // Stopped with its event: a scene's dialogue goes on to its next step here.
  StopDialogue(DialogueEnd::kPosted);
  if (pearlSound_) pearlSound_->Stop();
  CharacterIdle(kTuliSlot);
  if (sad_) CharacterIdle(kSadSlot);
  if (happy_) CharacterIdle(kHappySlot);
  // Whatever step was cut short, Tuli goes back to his own depth and a pearl
  // that was given sits in its place.
  tuli_->SetZ(tuliDepth_);
  if (gRoomZaeData.pearlGiven) SetShown(pearl_, true);
  // Both states count, because stopping the talk above may already have moved kFrondTalk on to
  // kFrondTaken.
  if (state_ == kFrondTalk || state_ == kFrondTaken) SetShown(frond_, false);
  RefreshIconsAndFree();
}
