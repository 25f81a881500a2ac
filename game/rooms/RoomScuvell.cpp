/*
 * Runs a tank room as a state machine: a click, a used item or the timer starts a conversation or
 * a special sequence and sets state_. The end of the lines then leads through
 * ContinueAfterDialogue, and the end of a body's sequence through OnSpecialEnded, to the next
 * step. What must outlast the visit is kept in ProgressState, the inventory and gRoomScuvellData,
 * from which SetUpScene rebuilds the scene. The trip to the diver's close-up leaves by RequestNode
 * and is picked up again in OnFirstFrame.
 */
#include "game/rooms/RoomScuvell.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomScuvellData.h"

const TankRoom::Setup RoomScuvell::kSetup = {
    .name = "Scuvell",
    .music = "theme_scuvell22k",
    .conversations = "ScuvellConv",
    .characters = {{{.slot = kScuvellSlot, .name = "scuvell"}}},
    .states = TankRoom::StatesOf<RoomScuvell>(),
    .stateNames = RoomScuvell::kStateNames,
    .unskippable = kUnskippable,
    .charmLadder = kCharmLadder,
    .pebble = {.item = InventoryItem::kPebblePyramid,
               .sprite = "Scuvell_pebble",
               .conversations = kPebbleConversations,
               .place = &gRoomScuvellData.pebblePlace},
};

// The table is static, so it exists before the base constructor reads it; an ordinary member would
// not be built yet.
RoomScuvell::RoomScuvell() : TankRoom(kSetup) {}

void RoomScuvell::SetUpCast() {
  scuvell_ = AddStoryCharacter(kScuvellSlot, "scuvell", "scuvellhead", "", {.noListening = true});
  AddCharacterBody(scuvell_);
}

// Shows either the fake keys on the stuck diver or the real ones, by diverFreed. Right after the
// puzzle is solved diverFreed can still be 0, so the scene starts with the fake keys and
// OnFirstFrame plays the fall.
void RoomScuvell::SetUpScene() {
  const ProgressState& progress = GetProgressState();
  keys_ = Require("keys");
  fakeKeys_ = Require("fakekeys");
  diverGame_ = Require("divergame");
  mirta_ = Require("mirta");
  if (progress.diverFreed == 1) {
    SetShown(fakeKeys_, false);
    SetEnabled(keys_, true);
    // Keys already taken or used up on the chest must not lie here again.
    if (progress.chestUnlocked == 1 || GetInventory().Owns(InventoryItem::kKeys)) {
      SetShown(keys_, false);
    } else {
      PlaySequence(keys_, kKeysFallen);
      keys_->SetZ(kKeysDepth);
    }
  } else {
    SetShown(fakeKeys_, true);
    SetEnabled(keys_, false);
  }
  diver_ = Require("diver");
  // FreeDiver uses diver_ and diverGame_, so both are looked up before this.
  if (progress.diverFreed == 1) FreeDiver();
  if (!progress.diverPuzzleSolved) {
    // Gives 5000 to 14999 ms: a Rand() of 23456 leaves 3456 and waits 8456 ms. With the puzzle
    // solved no timer is made and fixTimer_ stays null.
    fixTimer_ = MakeTimer("fixTimer", Rand() % kFixSpreadMs + kFixMinMs);
    fixTimer_->Start();
  }
}

void RoomScuvell::Leave() {
  // Cleared before the base class leaves, so a late timer event no longer matches and a restart
  // does nothing.
  fixTimer_ = nullptr;
  TankRoom::Leave();
}

// Serves both the first release and each later visit, so it may run again on a diver already free.
// The negative speed sends him upwards, and the flag lets OnFrame keep him bobbing.
void RoomScuvell::FreeDiver() {
  PlaySequence(diver_, kDiverFreed);
  diver_->SetVelocity(0.0f, -kDiverSpeed);
  GetProgressState().diverFreed = 1;
  SetShown(diverGame_, false);
}

void RoomScuvell::RestartFixTimer() {
  if (fixTimer_) fixTimer_->Start(Rand() % kFixSpreadMs + kFixMinMs);
}

void RoomScuvell::OnFirstFrame() {
  ProgressState& progress = GetProgressState();
  StartTankAmbience();
  if (progress.diverPuzzleSolved == 1) {
    if (GameSound* ratchet = GetSound("diverSound", "diver_ratchet"))
      ratchet->Play(SoundLoop::kLoop, SoundStart::kRestart);
  }
  if (SwimIn()) return;
  // Coming back from the close-up is the one entrance scripted here; its state is listed in
  // kUnskippable.
  if (GetNodeManager().GetPreviousId() == Node::kDiverCU) {
    CharacterPlaySpecial(kTuliSlot, kTuliBackFromDiver);
    tuli_->SetZ(kTuliBehindDepth);
    PlayPickup();
    if (progress.diverPuzzleSolved == 1) {
      FreeDiver();
      PlaySequence(keys_, kKeysFalling);
      keys_->SetZ(kKeysDepth);
      if (GameSound* fall = GetSound("keyfall", "scuvell_keys")) fall->Play(SoundLoop::kOnce, SoundStart::kRestart);
      // The charm is owned before its talk and handover play, so skipping those cannot lose it.
      GetInventory().AddItem(InventoryItem::kScuvellCharm);
      SetShown(fakeKeys_, false);
      SetEnabled(keys_, true);
    }
    state_ = kBackFromPuzzle;
    BeginScriptedSequence();
  } else {
    SetFree();
  }
}

// Turns the diver round at either end: at y -301 and rising, his speed becomes 16; at y 1 and
// sinking, -16.
void RoomScuvell::OnFrame() {
  if (GetProgressState().diverFreed == 1 && diver_) {
    // y grows downwards: the figure rises to -300, sinks back to 0.
    if (diver_->GetY() < kDiverTop && diver_->GetVY() < 0) {
      diver_->SetVelocity(0.0f, kDiverSpeed);
    } else if (diver_->GetY() > kDiverBottom && diver_->GetVY() > 0) {
      diver_->SetVelocity(0.0f, -kDiverSpeed);
    }
  }
  // Frame 27 is the first to pass. The keys are in the inventory since the click, but the icons
  // wait until they leave the scene; keysStowed_ makes this happen once per taking.
  if (state_ == kKeysTaken && CurrentFrame(tuli_) > kKeysTakenFrame && !keysStowed_) {
    keysStowed_ = true;
    SetShown(keys_, false);
    hud_->RefreshIcons();
  }
}

// Scuvell fiddles only when the room is free; otherwise a new random wait begins. After fiddling,
// OnSpecialEnded or Skip starts the timer again.
void RoomScuvell::OnTimerFired(GameTimer* timer) {
  if (!timer || timer != fixTimer_) return;
  if (state_ == kFree) {
    CharacterPlaySpecial(kScuvellSlot, kScuvellFiddles);
    state_ = kFiddling;
  } else {
    RestartFixTimer();
  }
}

// The result is true in every case, so only consumed, which may be null, tells whether the keys
// were accepted. Nothing is taken out of the inventory here.
bool RoomScuvell::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (state_ == kFree && item == InventoryItem::kKeys && scuvell_ && scuvell_->HitTest(x, y)) {
    if (consumed) *consumed = true;
    Converse(kKeysForScuvell, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  }
  return true;
}

// Starts the sequence that follows a finished talk. False means that the state has no next step
// here, as with kRemark.
bool RoomScuvell::ContinueAfterDialogue() {
  switch (state_) {
    case kPuzzleTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliGoesToDiver);
      tuli_->SetZ(kTuliBehindDepth);
      BeginScriptedSequence();
      PlayPickup();
      state_ = kToPuzzle;
      return true;
    case kMessageTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliReachesForMessage);
      BeginScriptedSequence();
      PlayPickup();
      state_ = kMessageReach;
      return true;
    case kMessageThanks:
      // The scripted sequence begun at kMessageTalk is still running and ends only after
      // kMessageStow.
      CharacterIdle(kScuvellSlot);
      CharacterPlaySpecial(kTuliSlot, kTuliStowsMessage);
      hud_->RefreshIcons();
      PlayPickup();
      state_ = kMessageStow;
      return true;
    case kCharmTalk:
      CharacterPlaySpecial(kScuvellSlot, kScuvellShowsCharm);
      BeginScriptedSequence();
      state_ = kCharmShown;
      return true;
    case kKeysTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliTakesKeys);
      BeginScriptedSequence();
      PlayPickup();
      keysStowed_ = false;
      state_ = kKeysTaken;
      return true;
    default:
      return false;
  }
}

// Two bodies may play at once, so each step waits for the one that matters and ignores the other's
// end.
void RoomScuvell::OnSpecialEnded(GenericObject* body) {
  if (!body) return;
  const bool isTuli = body == tuli_;
  const bool isScuvell = body == scuvell_;
  switch (state_) {
    case kFiddling:
      if (isScuvell) {
        CharacterIdle(kScuvellSlot);
        RestartFixTimer();
        state_ = kFree;
      }
      break;
    case kToPuzzle:
      if (isTuli) {
        GetProgressState().tankCameFrom = Node::kScuvell;
        GetNodeManager().RequestNode(Node::kDiverCU);
      }
      break;
    case kBackFromPuzzle:
      if (!isTuli) break;
      tuli_->SetZ(kTuliDepth);
      if (GetProgressState().diverPuzzleSolved == 1) {
        Converse(kPuzzleSolved, Mouth::kNormal, DialogueControl::kScripted);
        state_ = kCharmTalk;
      } else {
        CharacterIdle(kTuliSlot);
        // With the puzzle unsolved the player gets control back during the remark; the solved
        // branch stays scripted up to the charm.
        Converse(kPuzzleUnsolved, Mouth::kNormal, DialogueControl::kPlayer);
        EndScriptedSequence();
        state_ = kRemark;
      }
      break;
    case kMessageReach:
      if (isTuli) {
        CharacterPlaySpecial(kTuliSlot, kTuliTakesMessage);
        CharacterPlaySpecial(kScuvellSlot, kScuvellHandsOverMessage);
        state_ = kMessageTake;
      }
      break;
    case kMessageTake:
      // Tuli's own sequence was started together with Scuvell's, but only Scuvell's end moves on.
      if (isScuvell) {
        CharacterPlaySpecial(kTuliSlot, kTuliHoldsMessage);
        Converse(kMessageThanksTalk, Mouth::kNormal, DialogueControl::kScripted);
        state_ = kMessageThanks;
      }
      break;
    case kMessageStow:
    case kKeysTaken:
      if (isTuli) {
        EndScriptedSequence();
        CharacterIdle(kTuliSlot);
        state_ = kFree;
      }
      break;
    case kCharmShown:
      if (isScuvell) {
        StartHandover(kScuvellSlot, scuvell_, kTuliTakesCharm, kScuvellHandsOverCharm);
        state_ = kCharmHandover;
      }
      break;
    case kCharmHandover:
      HandoverSpecialEnded(body);
      break;
    default:
      break;
  }
}

bool RoomScuvell::MessagePending() const {
  const ProgressState& progress = GetProgressState();
  return progress.glorpoFirstTalkDone == 1 && !progress.messageReceived;
}

// The flag and the item are set before the talk, so a skip keeps the Message and MessagePending is
// false from now on.
void RoomScuvell::HandOverMessage() {
  GetProgressState().messageReceived = 1;
  GetInventory().AddItem(InventoryItem::kMessage);
  Converse(kMessageGiven, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kMessageTalk;
}

// The first match wins: first meeting, waiting Message, stuck diver, then the charm remarks. A
// Message waiting at the first meeting thus comes with a later click.
void RoomScuvell::OnCharacterClicked(Speaker speaker) {
  const ProgressState& progress = GetProgressState();
  int id = kFirstTalk;
  if (!gRoomScuvellData.scuvellMet) {
    gRoomScuvellData.scuvellMet = 1;
  } else if (MessagePending()) {
    HandOverMessage();
    return;
  } else if (!progress.diverFreed) {
    id = kDiverStuck;
    gRoomScuvellData.diverHintHeard = 1;
  } else {
    id = CharmRemark();
  }
  RemarkBy(speaker, id);
}

// With a new record, no Message waiting and the diver stuck, three clicks play conversations 30,
// 11 and 31, and the last leads to the puzzle. Once he is free, clicks on the diver do nothing.
void RoomScuvell::KeysClicked(KeysClick click) {
  if (click == KeysClick::kOnDiver && GetProgressState().diverFreed == 1) return;
  if (!gRoomScuvellData.scuvellMet) {
    gRoomScuvellData.scuvellMet = 1;
    Converse(kKeysFirstLook, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  } else if (MessagePending()) {
    HandOverMessage();
  } else if (!gRoomScuvellData.diverHintHeard) {
    gRoomScuvellData.diverHintHeard = 1;
    Converse(kKeysTold, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  } else if (click == KeysClick::kOnKeys && GetProgressState().diverFreed == 1) {
    Converse(kTakeKeys, Mouth::kNormal, DialogueControl::kPlayer);
    GetInventory().AddItem(InventoryItem::kKeys);
    state_ = kKeysTalk;
  } else {
    // Only reached while the diver is stuck, as both kinds of click are dealt with above once he
    // is free.
    Converse(kToThePuzzle, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kPuzzleTalk;
  }
}

void RoomScuvell::OnFreeClick(GenericObject* object) {
  if (object == keys_ || object == fakeKeys_) {
    KeysClicked(KeysClick::kOnKeys);
  } else if (object == diverGame_) {
    KeysClicked(KeysClick::kOnDiver);
  } else if (object == mirta_) {
    Converse(kMirta, Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kRemark;
  }
}

void RoomScuvell::Skip() {
  // Kept because ending the dialogue can already move state_ on.
  const int skipped = state_;
  // Stopped with its event: the step's own handler runs first.
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kTuliSlot);
  CharacterIdle(kScuvellSlot);
  // Talk and follow-up are tested together, since the talk's end may have started the next step.
  // What the cut sequence would have done is made up for here: the keys vanish, or the close-up is
  // requested.
  if (state_ == kKeysTalk || state_ == kKeysTaken) {
    SetShown(keys_, false);
    SetShown(fakeKeys_, false);
  }
  if (state_ == kPuzzleTalk || state_ == kToPuzzle) {
    GetProgressState().tankCameFrom = Node::kScuvell;
    GetNodeManager().RequestNode(Node::kDiverCU);
  }
  // Fiddling cut short: Scuvell fiddles again later.
  if (skipped == kFiddling) RestartFixTimer();
  // Tuli may have been cut off while behind the scene at depth 3.
  tuli_->SetZ(kTuliDepth);
  RefreshIconsAndFree();
}
