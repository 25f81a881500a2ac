/*
 * Runs the room as a state machine: clicks and dropped items start a conversation or a special,
 * and its end moves state_ on through ContinueAfterDialogue or OnSpecialEnded. Items and progress
 * flags change when a step starts rather than when its animation ends, so a skipped step still
 * counts. SetUpCast and SetUpScene build the scene from those flags, and OnFirstFrame then plays
 * the return from the close-up if that is where the player was. Skip must leave the scene looking
 * as the finished step would, since it cuts the animations that normally do so.
 */
#include "game/rooms/RoomBubbles.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Character.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/objects/TalkingHead.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomBubblesData.h"

namespace {

// Gives null for a null object as well as for one that is no SpriteObject, so callers test the
// result.
SpriteObject* Sprite(GenericObject* object) { return dynamic_cast<SpriteObject*>(object); }

}  // namespace

const TankRoom::Setup RoomBubbles::kSetup = {
    .name = "Bubbles",
    .music = "theme_bubbles22k",
    .conversations = "BubblesConv",
    .characters = {{{.slot = kBubblesSlot, .name = "bubbles"}}},
    .states = TankRoom::StatesOf<RoomBubbles>(),
    .stateNames = RoomBubbles::kStateNames,
    .unskippable = kUnskippable,
    .charmLadder = kCharmLadder,
    .pebble = {.item = InventoryItem::kPebbleCylinder,
               .sprite = "Bubbles_pebble",
               .conversations = kPebbleConversations,
               .depth = RoomBubbles::kPebbleDepth,
               .place = &gRoomBubblesData.pebblePlace},
};

RoomBubbles::RoomBubbles() : TankRoom(kSetup) {}

void RoomBubbles::SetUpCast() {
  const ProgressState& progress = GetProgressState();
  // On the first return with the right key chestUnlocked is not set yet, because OnFirstFrame does
  // that later. The second half of the test makes Bubbles happy for that visit too.
  const bool happy = progress.chestUnlocked == 1 || (GetNodeManager().GetPreviousId() == Node::kChestCU &&
                                                     progress.chestKeyResult == ProgressState::kRightKey);
  bubbles_ = CreateOwnObject<Character>("bubbles", happy ? "bubbles_bubbleshappy" : "bubbles_bubblessad", kBubblesDepth,
                                        Visibility::kShown);
  bubblesHead_ =
      CreateOwnObject<TalkingHead>("bubbleshead", happy ? "bubbles_bubbleshappytalkies" : "bubbles_bubblessadtalkies",
                                   kBubblesDepth, Visibility::kHidden);
  AddStoryCharacter(kBubblesSlot, "bubbles", "bubbleshead", "", {.bobs = true});
  AddCharacterBody(bubbles_);
}

void RoomBubbles::SetUpScene() {
  const ProgressState& progress = GetProgressState();
  fakeExit_ = Require("fakeexit");
  SetShown(fakeExit_, false);
  chestSound_ = GetSound("chestSound", "chest");
  stream1_ = Require("cheststream1");
  stream2_ = Require("cheststream2");
  lock_ = Require("lock");
  chest_ = Require("chest");
  // Only a chest opened on an earlier visit starts open. When the player has just come back with
  // the right key the flag is still 0, so the closed look is set up here and OnFirstFrame plays
  // the unlocking from it.
  if (progress.chestUnlocked == 1) {
    SetShown(fakeExit_, true);
    PlaySequence(chest_, kChestOpenSequence);
    SetEnabled(chest_, false);
    SetEnabled(lock_, false);
  } else {
    SetShown(stream1_, false);
    SetShown(stream2_, false);
  }
  pearl_ = Require("pearl");
  if (progress.pearlReceived == 1) SetShown(pearl_, false);
}

void RoomBubbles::Leave() {
  // OnFrame looks the yell up only while this is null, so clearing it makes the next visit fetch
  // it again.
  yell_ = nullptr;
  chestSound_ = nullptr;
  TankRoom::Leave();
}

// Puts the chest straight into its open look without the unlocking. Calling it on an open chest
// changes nothing but a running burst, which it replaces. The exit is not touched, as it is shown
// wherever chestUnlocked is found or set.
void RoomBubbles::ShowOpenChest() {
  PlaySequence(chest_, kChestOpenSequence);
  SetShown(stream1_, true);
  SetShown(stream2_, true);
  SetEnabled(chest_, false);
  SetEnabled(lock_, false);
}

void RoomBubbles::OnFirstFrame() {
  ProgressState& progress = GetProgressState();
  StartTankAmbience();
  if (SwimIn()) return;
  if (GetNodeManager().GetPreviousId() == Node::kChestCU) {
    CharacterPlaySpecial(kTuliSlot, kTuliBackFromChest);
    // Counts the ended specials of this return; it must start from 0 for the test against 2 in
    // OnSpecialEnded.
    returnEnded_ = 0;
    if (progress.chestKeyResult == ProgressState::kRightKey) {
      PlaySequence(chest_, kChestUnlockSequence);
      SetEnabled(chest_, false);
      SetEnabled(lock_, false);
      // Set as the unlocking starts, not when it ends: from here on Skip treats the chest as open.
      progress.chestUnlocked = 1;
      SetShown(fakeExit_, true);
      PlaySoundOnce("unlockgood", "chest_unlock");
      Inventory& inventory = GetInventory();
      inventory.RemoveItem(InventoryItem::kKeys);
      hud_->RefreshIcons();
      // The charm is owned from here on, well before Bubbles hands it over, so skipping the talk
      // or the handover cannot lose it. The icons were refreshed before this line; Skip refreshes
      // them again.
      inventory.AddItem(InventoryItem::kBubblesCharm);
    }
    BeginScriptedSequence();
    state_ = kBackFromCloseUp;
  } else {
    SetFree();
  }
}

void RoomBubbles::OnFrame() {
  // Frame 61 still shows the pearl and frame 62 hides it. Comparing with > instead of == means a
  // frame that is jumped over does no harm.
  if (state_ == kPearlHandover && CurrentFrame(tuli_) > kPearlTakenFrame) SetShown(pearl_, false);
  if (GetProgressState().chestUnlocked == 1 && state_ == kFree) {
    SpriteObject* body = Sprite(bubbles_);
    // A burst can begin only while Bubbles stands on the first frame of sequence 0, with one
    // chance in ten on each call. Rand comes last, so no number is drawn when the other tests
    // fail.
    if (body && body->GetSequence() == 0 && body->GetCurrentFrame() == 0 && Rand() % 10 == 0) {
      const int now = GameTimeNow();
      // The gap must be exceeded: after a burst at 5000 the next can start at 15001, not at 15000.
      // A failed test leaves lastBurst_ alone.
      if (now - lastBurst_ > kChestBurstGapMs) {
        lastBurst_ = now;
        CharacterPlaySpecial(kBubblesSlot, kBubblesYellsAtBurst);
        PlaySequence(chest_, kChestBurstSequence);
        if (chestSound_) chestSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
        yellFrameShown_ = false;
        state_ = kChestBurst;
      }
    }
  }
  // Tested separately from the block above, so a burst that has just started is already handled in
  // the same call.
  if (state_ == kChestBurst) {
    // The yell starts once as Bubbles' burst reaches its frame.
    const bool onYellFrame = CurrentFrame(bubbles_) == kYellFrame;
    if (onYellFrame && !yellFrameShown_) {
      if (!yell_) yell_ = GetCaptionedSound("bubyell", "ZORB_19800", kYellCue);
      if (yell_) yell_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    }
    // Keeps this call's answer for the next one: frames 26, 27, 27, 28 start the yell once, at the
    // first 27.
    yellFrameShown_ = onYellFrame;
  }
}

void RoomBubbles::OnObjectSequenceEnded(GenericObject* object) {
  SpriteObject* chest = Sprite(chest_);
  // Lets through only the end of the unlocking. The burst started below also ends here, but as
  // another sequence, so it does not start itself again.
  if (object != chest_ || !chest || chest->GetSequence() != kChestUnlockSequence) return;
  CharacterPlaySpecial(kBubblesSlot, kBubblesSeesChestOpen);
  PlaySequence(chest_, kChestBurstSequence);
  SetShown(stream1_, true);
  SetShown(stream2_, true);
  if (chestSound_) chestSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

// Returns false only when the item was used here, and then sets consumed too; otherwise it returns
// true with consumed false. The caller may pass null for consumed. Items are refused while a
// scripted step runs, but a burst or a remark gives way to them.
bool RoomBubbles::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (state_ != kFree && state_ != kChestBurst && state_ != kRemark) return true;
  Inventory& inventory = GetInventory();
  if (item == InventoryItem::kKeys && chest_ && chest_->HitTest(x, y)) {
    // Ends the burst or remark first, so its sound and specials do not run on into the new
    // conversation.
    if (state_ != kFree) Skip();
    if (consumed) *consumed = true;
    Converse(kKeysOnChest, Mouth::kNormal, DialogueControl::kPlayer);
    BeginScriptedSequence();
    state_ = kKeysTalk;
    return false;
  }
  if (item == InventoryItem::kBubble && bubbles_ && bubbles_->HitTest(x, y)) {
    if (state_ != kFree) Skip();
    if (consumed) *consumed = true;
    Converse(kBubbleGiven, Mouth::kNormal, DialogueControl::kPlayer);
    BeginScriptedSequence();
    inventory.RemoveItem(InventoryItem::kBubble);
    inventory.AddItem(InventoryItem::kPearl);
    // The trade is booked before its talk and handover play. The pearl in the scene stays visible
    // until OnFrame or Skip hides it.
    GetProgressState().pearlReceived = 1;
    state_ = kPearlTalk;
    return false;
  }
  return true;
}

void RoomBubbles::WayOut() {
  SwimOutToNode(kTuliSlot, kNorth, SwimOutStart::kAfterSequence);
  // The swim is asked to start after Tuli's current sequence; jumping to its last frame keeps that
  // wait short.
  JumpToLastFrame(tuli_);
  state_ = kLeaving;
}

// Returns true when the finished talk leads to a further step, which is started here. Other
// states, such as kRemark, return false and leave the ending to the caller.
bool RoomBubbles::ContinueAfterDialogue() {
  switch (state_) {
    case kKeysTalk:
      CharacterPlaySpecial(kTuliSlot, kTuliGoesToChest);
      BeginScriptedSequence();
      PlayPickup();
      state_ = kToCloseUp;
      return true;
    case kCharmTalk:
      CharacterPlaySpecial(kBubblesSlot, kBubblesShowsCharm);
      BeginScriptedSequence();
      state_ = kCharmShown;
      return true;
    case kPearlTalk:
      StartHandover(kBubblesSlot, bubbles_, kTuliTradesForPearl, kBubblesGivesPearl);
      BeginScriptedSequence();
      state_ = kPearlHandover;
      return true;
    case kWayOutTalk:
      WayOut();
      return true;
    default:
      return false;
  }
}

void RoomBubbles::OnSpecialEnded(GenericObject* body) {
  if (!body) return;
  const bool isTuli = body == tuli_;
  const bool isBubbles = body == bubbles_;
  const ProgressState& progress = GetProgressState();
  switch (state_) {
    case kToCloseUp:
      if (isTuli) {
        GetProgressState().tankCameFrom = Node::kBubbles;
        GetNodeManager().RequestNode(Node::kChestCU);
      }
      break;
    case kBackFromCloseUp:
      // Tuli's arrival decides: a wrong key brings a remark, no key frees the room, and the right
      // key falls to the third branch.
      if (isTuli && progress.chestKeyResult == ProgressState::kWrongKey) {
        PlaySoundOnce("unlockbad", "chest_unlock_fail");
        Converse(kWrongKey, Mouth::kNormal, DialogueControl::kPlayer);
        state_ = kRemark;
      } else if (isTuli && progress.chestKeyResult != ProgressState::kRightKey) {
        CharacterIdle(kTuliSlot);
        SetFree();
      } else if (isTuli || isBubbles) {
        if (isTuli) CharacterIdle(kTuliSlot);
        // Two specials must end before the talk: Tuli's return, and the one Bubbles starts when
        // the unlocking ends. Either may finish first.
        if (++returnEnded_ == 2) {
          Converse(kChestOpened, Mouth::kNormal, DialogueControl::kPlayer);
          BeginScriptedSequence();
          state_ = kCharmTalk;
        }
      }
      break;
    case kCharmShown:
      // Only Bubbles' end counts here; the handover needs him done with showing the charm.
      if (isBubbles) {
        StartHandover(kBubblesSlot, bubbles_, kTuliTakesCharm, kBubblesGivesCharm);
        state_ = kCharmHandover;
      }
      break;
    case kCharmHandover:
    case kPearlHandover:
      HandoverSpecialEnded(body);
      break;
    case kChestBurst:
      if (isBubbles) {
        CharacterIdle(kBubblesSlot);
        // A burst never began a scripted sequence, so setting the state is enough to end it.
        state_ = kFree;
      }
      break;
    default:
      break;
  }
}

void RoomBubbles::OnCharacterClicked(Speaker speaker) {
  const ProgressState& progress = GetProgressState();
  int id = kFirstTalk;
  // The flag is shared with clicks on the pearl and the chest: if one of those came first, the
  // opening talk is passed over here.
  if (!gRoomBubblesData.bubblesMet) {
    gRoomBubblesData.bubblesMet = 1;
  } else if (!progress.chestUnlocked) {
    id = kChestLocked;
    if (speaker == Speaker::kOther) GetProgressState().chestHintHeard = 1;
  } else {
    id = CharmRemark();
  }
  RemarkBy(speaker, id);
}

// On a locked chest the first click may only introduce the room (30); the next one gives 31 and
// marks the exit hint as heard. With the chest open 33 plays at once and marks it too. After the
// hint a click on the exit leaves without a line.
void RoomBubbles::PearlClicked() {
  int id = kChestFirstLook;
  if (GetProgressState().chestUnlocked) {
    gRoomBubblesData.exitHintHeard = 1;
    id = kPearlUnlocked;
  } else if (gRoomBubblesData.bubblesMet) {
    gRoomBubblesData.exitHintHeard = 1;
    id = kPearlLocked;
  } else {
    gRoomBubblesData.bubblesMet = 1;
  }
  Converse(id, Mouth::kNormal, DialogueControl::kPlayer);
  state_ = kRemark;
}

void RoomBubbles::ChestClicked() {
  PlaySequence(lock_, kLockJiggles);
  PlaySoundOnce("jiggle", "padlock");
  if (!gRoomBubblesData.bubblesMet) {
    gRoomBubblesData.bubblesMet = 1;
    Converse(kChestFirstLook, Mouth::kNormal, DialogueControl::kPlayer);
  } else {
    // Adding kOtherRemarks picks the other speaker's version of the same remark.
    Converse(kOtherRemarks + kChestLocked, Mouth::kNormal, DialogueControl::kPlayer);
  }
  state_ = kRemark;
}

void RoomBubbles::OnFreeClick(GenericObject* object) {
  if (object == pearl_) {
    PearlClicked();
  } else if (object == fakeExit_) {
    if (gRoomBubblesData.exitHintHeard) {
      WayOut();
    } else {
      gRoomBubblesData.exitHintHeard = 1;
      Converse(kWayOutLine, Mouth::kNormal, DialogueControl::kPlayer);
      BeginScriptedSequence();
      state_ = kWayOutTalk;
    }
  } else if (object == chest_ || object == lock_) {
    ChestClicked();
  }
}

void RoomBubbles::Skip() {
  // Kept because StopDialogue can run ContinueAfterDialogue, which changes state_. A skipped
  // kKeysTalk, for example, may be kToCloseUp by the time the tests below run.
  const int skipped = state_;
  // Stopped with its event: the step's own handler runs first.
  StopDialogue(DialogueEnd::kPosted);
  // The stopped way-out line has sent Tuli on his way: he is not stopped again.
  const bool swimmingOut = skipped == kWayOutTalk && state_ == kLeaving;
  if (yell_ && yell_->IsPlaying()) yell_->Stop();
  if (!swimmingOut) CharacterIdle(kTuliSlot);
  CharacterIdle(kBubblesSlot);
  if (skipped == kChestBurst && chestSound_) chestSound_->Stop();
  // The handover may be cut before frame 62, so OnFrame cannot be relied on to hide the pearl.
  if (skipped == kPearlTalk || skipped == kPearlHandover) SetShown(pearl_, false);
  // Done for every skip once the chest is unlocked, so a burst cut halfway also returns to the
  // open look.
  if (GetProgressState().chestUnlocked == 1) ShowOpenChest();
  hud_->RefreshIcons();
  if (skipped == kKeysTalk) {
    // Does directly what the end of Tuli's special does in kToCloseUp, so the skip goes on to the
    // close-up without that walk.
    GetProgressState().tankCameFrom = Node::kBubbles;
    GetNodeManager().RequestNode(Node::kChestCU);
  } else if (skipped == kWayOutTalk) {
    // If the stopped line already called WayOut, a second call would start the swim again.
    if (!swimmingOut) WayOut();
  } else {
    SetFree();
  }
}
