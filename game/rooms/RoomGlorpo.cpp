/*
 * Builds Glorpo's room from a fixed setup and the saved record, then runs two gift scenes on top
 * of the shared tank-room behaviour. UseItem() starts a scene, ContinueAfterDialogue() follows its
 * conversation with special sequences, and OnSpecialEnded() leads from those to the next step.
 * state_ ties these together. The record and inventory change as soon as an item is accepted, so a
 * scene that is skipped still counts. The scared and the happy Glorpo are separate objects in
 * separate slots, and SwapToHappy() exchanges them.
 */
#include "game/rooms/RoomGlorpo.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Character.h"
#include "game/framework/objects/TalkingHead.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomGlorpoData.h"

const TankRoom::Setup RoomGlorpo::kSetup = {
    .name = "Glorpo",
    .music = "theme_glorpo_22k",
    .conversations = "GlorpoConv",
    .characters = {{{.slot = kScaredSlot, .name = "sglorpo"}, {.slot = kHappySlot, .name = "hglorpo"}}},
    .states = TankRoom::StatesOf<RoomGlorpo>(),
    .stateNames = RoomGlorpo::kStateNames,
    .charmLadder = kCharmLadder,
    .pebble = {.item = InventoryItem::kPebbleSphere,
               .sprite = "Glorpo_pebble",
               .conversations = kPebbleConversations,
               .place = &gRoomGlorpoData.pebblePlace},
};

RoomGlorpo::RoomGlorpo() : TankRoom(kSetup) {}

void RoomGlorpo::SetUpCast() {
  const bool messageOwned = GetInventory().Owns(InventoryItem::kMessage);
  // With the Message not given and not owned, only the scared Glorpo is made. Not given but owned
  // makes both, the happy one hidden. Once it is given and no longer owned, only the happy one is
  // made, and scared_ stays null.
  if (!gRoomGlorpoData.messageGiven) {
    scared_ = CreateOwnObject<Character>("glorposcared", "glorpo_glorposcared", tuliDepth_ + 1, Visibility::kShown);
    scaredHead_ =
        CreateOwnObject<TalkingHead>("headscared", "glorpo_glorposcaredtalkies", tuliDepth_ + 2, Visibility::kHidden);
    scared_->MoveBy(0.0f, kGlorpoDrop);
    scaredHead_->MoveBy(0.0f, kGlorpoDrop);
    AddStoryCharacter(kScaredSlot, "glorposcared", "headscared", "", {.bobs = true});
    AddCharacterBody(scared_);
  }
  // The happy pair comes for a Message still to give or one given (the record
  // says 1); the happy body hides while the Message is owned.
  if (messageOwned || gRoomGlorpoData.messageGiven == 1)
    MakeHappyGlorpo(messageOwned ? Visibility::kHidden : Visibility::kShown);
}

void RoomGlorpo::SetUpScene() {
  const ProgressState& progress = GetProgressState();
  bubbles_ = CreateOwnObject<Ambient>("bubbles", progress.chestUnlocked ? "glorpo_bubbleshappy" : "glorpo_bubblessad",
                                      kBubblesDepth, Visibility::kShown);
  chest_ = Require("chest");
  chestStream_ = Require("cheststream");
  if (progress.chestUnlocked == 1) {
    // Stamped here as well, so the burst on entering also holds back the next one for the full
    // gap.
    lastBurst_ = GameTimeNow();
    ChestBurst();
  } else {
    SetShown(chestStream_, false);
  }
  diver_ = Require("diver");
  if (progress.diverFreed == 1) {
    // The keys only matter once the diver is freed.
    GenericObject* keys = Require("keys");
    if (progress.chestUnlocked == 1 || GetInventory().Owns(InventoryItem::kKeys)) {
      SetShown(keys, false);
    } else {
      PlaySequence(keys, 1);
    }
    PlaySequence(diver_, 1);
    // Negative y is up, so the figure starts by rising; OnFrame() turns it round at both ends.
    diver_->SetVelocity(0.0f, -kDiverSpeed);
    if (GameSound* ratchet = GetSound("diverSound", "diver_ratchet"))
      ratchet->Play(SoundLoop::kLoop, SoundStart::kRestart);
  }
  scuvell_ = Require("scuvell");
}

void RoomGlorpo::MakeHappyGlorpo(Visibility visibility) {
  // SetUpCast(), UseItem() and SwapToHappy() may all ask for him in one visit; this keeps a second
  // body and head from being made.
  if (happy_) return;
  happy_ = CreateOwnObject<Character>("glorpohappy", "glorpo_glorpohappy", tuliDepth_ + 1, visibility);
  happyHead_ =
      CreateOwnObject<TalkingHead>("headhappy", "glorpo_glorpohappytalkies", tuliDepth_ + 2, Visibility::kHidden);
  happy_->MoveBy(0.0f, kGlorpoDrop);
  happyHead_->MoveBy(0.0f, kGlorpoDrop);
  AddStoryCharacter(kHappySlot, "glorpohappy", "headhappy", "", {.bobs = true});
  AddCharacterBody(happy_);
}

void RoomGlorpo::ChestBurst() {
  PlaySequence(bubbles_, 2);
  PlaySequence(chest_, 1);
  SetShown(chestStream_, true);
  if (GameSound* burst = GetSound("chestSound", "chest")) burst->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomGlorpo::OnFrame() {
  const ProgressState& progress = GetProgressState();
  if (Shows(bubbles_, 0, 0) && Rand() % 8 == 0) PlaySequence(bubbles_, 1);
  // The one-in-ten draw comes on top of the time gap, so bursts are more than 10000 ms apart but
  // not evenly spaced.
  if (progress.chestUnlocked == 1 && Shows(bubbles_, 0, 1) && Shows(chest_, 2) && Rand() % 10 == 0) {
    const int now = GameTimeNow();
    if (now - lastBurst_ > kChestBurstGapMs) {
      lastBurst_ = now;
      ChestBurst();
    }
  }
  if (Shows(scuvell_, 0, 0) && Rand() % 16 == 0) PlaySequence(scuvell_, 1);
  if (!progress.diverFreed) {
    if (Rand() % 32 == 0 && Shows(scuvell_, 0)) PlaySequence(scuvell_, 2);
  } else if (diver_) {
    // y grows downwards: the figure rises to -210, sinks back to 0.
    if (diver_->GetY() < kDiverTop && diver_->GetVY() < 0) {
      diver_->SetVelocity(0.0f, kDiverSpeed);
    } else if (diver_->GetY() > kDiverBottom && diver_->GetVY() > 0) {
      diver_->SetVelocity(0.0f, -kDiverSpeed);
    }
  }
}

// Returns false when Glorpo takes the item and true when nothing came of it. consumed may be null;
// otherwise it is cleared first and set only when the item is taken.
bool RoomGlorpo::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  // Items count only while the room is free or a remark plays, so a running scene cannot be
  // started again or crossed by the other one.
  if (state_ != kFree && state_ != kRemark) return true;
  Inventory& inventory = GetInventory();
  if (item == InventoryItem::kMessage && scared_ && scared_->HitTest(x, y)) {
    // A remark still playing gives way to the item.
    if (state_ == kRemark) Skip();
    if (consumed) *consumed = true;
    // Does nothing if SetUpCast() already made him because the Message was owned on entry.
    MakeHappyGlorpo(Visibility::kHidden);
    Converse(kMessageGiven, Mouth::kNormal, DialogueControl::kScripted);
    inventory.RemoveItem(InventoryItem::kMessage);
    hud_->RefreshIcons();
    GetProgressState().messageDelivered = 1;
    gRoomGlorpoData.messageGiven = 1;
    state_ = kMessageTalk;
    return false;
  }
  if (item == InventoryItem::kCalendar && happy_ && happy_->HitTest(x, y)) {
    if (state_ == kRemark) Skip();
    if (consumed) *consumed = true;
    inventory.RemoveItem(InventoryItem::kCalendar);
    hud_->RefreshIcons();
    Converse(kCalendarGiven, Mouth::kNormal, DialogueControl::kScripted);
    // The charm is owned from here on, before its handover is shown, so skipping the rest of the
    // scene does not lose it.
    inventory.AddItem(InventoryItem::kGlorpoCharm);
    state_ = kCalendarTalk;
    return false;
  }
  return true;
}

// Returns true when it has started a further step of a scene, and false when the finished dialogue
// has no follow-up here.
bool RoomGlorpo::ContinueAfterDialogue() {
  switch (state_) {
    case kMessageTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliGivesMessage);
      CharacterPlaySpecial(kScaredSlot, kScaredGlorpoTakesMessage);
      // Counts afresh the two specials just started; OnSpecialEnded() waits for both.
      messageEnded_ = 0;
      BeginScriptedSequence();
      PlayPickup();
      state_ = kMessageTaken;
      return true;
    case kCalendarTalk:
      CharacterPlaySpecial(kHappySlot, kHappyGlorpoFetchesCharm);
      BeginScriptedSequence();
      state_ = kGlorpoShows;
      return true;
    default:
      return false;
  }
}

// Reached when the scared Glorpo's special ends and also from Skip(). Running it twice does no
// harm, as the happy one is made only once.
void RoomGlorpo::SwapToHappy() {
  MakeHappyGlorpo(Visibility::kHidden);
  CharacterIdle(kScaredSlot);
  SetShown(scared_, false);
  SetShown(happy_, true);
  CharacterIdle(kHappySlot);
}

void RoomGlorpo::OnSpecialEnded(GenericObject* body) {
  // Tuli's and the scared Glorpo's specials may end in either order. If Glorpo's ends first, he is
  // swapped and the count is 1; Tuli's end then makes it 2 and starts the cheering conversation.
  if (state_ == kMessageTaken && body && (body == tuli_ || body == scared_)) {
    if (body == tuli_) {
      CharacterIdle(kTuliSlot);
    } else {
      SwapToHappy();
    }
    if (++messageEnded_ == 2) {
      Converse(kGlorpoCheers, Mouth::kNormal, DialogueControl::kScripted);
      state_ = kGlorpoHappy;
    }
  } else if (state_ == kGlorpoShows) {
    StartHandover(kHappySlot, happy_, kTuliTakesCharm, kHappyGlorpoGivesCharm, HandoverDepth::kInFrontOfOther);
    state_ = kCharmHandover;
  } else if (state_ == kCharmHandover) {
    HandoverSpecialEnded(body);
  }
}

void RoomGlorpo::OnCharacterClicked(Speaker speaker) {
  int id = kFirstTalk;
  // Owning the charm outranks the record. Without it, the first click plays conversation 0 and
  // sets glorpoMet; later clicks give 1 while he is scared and 2 once the Message was given.
  if (GetInventory().Owns(InventoryItem::kGlorpoCharm)) {
    id = CharmRemark();
  } else if (gRoomGlorpoData.glorpoMet) {
    id = gRoomGlorpoData.messageGiven ? kHappyAgain : kScaredAgain;
  } else {
    gRoomGlorpoData.glorpoMet = 1;
    GetProgressState().glorpoFirstTalkDone = 1;
  }
  RemarkBy(speaker, id);
}

void RoomGlorpo::Skip() {
  // Stopped with its event: a scene's dialogue goes on to its next step here.
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kTuliSlot);
  CharacterIdle(kScaredSlot);
  CharacterIdle(kHappySlot);
  // Relies on the Message scene's states being numbered 1 to 3 in a row. If stopping the dialogue
  // moved kMessageTalk on to kMessageTaken, the state is still in that range and the swap is made.
  if (state_ >= kMessageTalk && state_ <= kGlorpoHappy) SwapToHappy();
  // Whatever step was cut short, Tuli goes back to his own depth.
  tuli_->SetZ(tuliDepth_);
  RefreshIconsAndFree();
}
