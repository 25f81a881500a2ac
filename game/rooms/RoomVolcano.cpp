/*
 * Takes the player through a fixed chain of story steps with Brom: charms handed over, tiki game
 * won, bag received, pebbles shown, filter jammed. Progress flags and gRoomVolcanoData record the
 * steps, and the remarks, the exits and the use of items are all chosen from them. Conversations,
 * movies and specials are linked by state_: ContinueAfterDialogue, OnStoryMovieEnded and
 * OnSpecialEnded each start the step that follows. A change to charmsGiven or pebblesShown needs a
 * call of UpdateWays, which brings the exits into line.
 */
#include "game/rooms/RoomVolcano.h"

#include "game/framework/hud/TuliHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomVolcanoData.h"

// No music is named here because OnFirstFrame and OnStoryMovieEnded start it themselves, which
// keeps it back while an opening movie plays.
const TankRoom::Setup RoomVolcano::kSetup = {
    .name = "Volcano",
    .music = nullptr,
    .conversations = "volcanoConv",
    .characters = {{{.slot = kBromSlot, .name = "brom"}}},
    .states = TankRoom::StatesOf<RoomVolcano>(),
    .stateNames = RoomVolcano::kStateNames,
    .armSwitchFlash = false,
};

RoomVolcano::RoomVolcano() : TankRoom(kSetup) {}

void RoomVolcano::SetUpCast() {
  brom_ = AddStoryCharacter(kBromSlot, "brom", "bromhead", "", {.bobs = true});
  AddCharacterBody(brom_);
  fakeTikiExit_ = Require("faketikiexit");
  fakeFilterExit_ = Require("fakefilterexit");
  filterBubbles_ = Require("filterbubbles");
}

void RoomVolcano::SetUpScene() {
  if (GetProgressState().filterJammed == 1) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  UpdateWays();
}

void RoomVolcano::UpdateWays() {
  const ProgressState& progress = GetProgressState();
  if (progress.charmsGiven) {
    EnableExit(kSoutheast);
    SetShown(fakeTikiExit_, false);
  } else {
    DisableExit(kSoutheast);
    SetShown(fakeTikiExit_, true);
  }
  if (gRoomVolcanoData.pebblesShown && progress.filterJammed != 1) {
    EnableExit(kNortheast);
    SetShown(fakeFilterExit_, false);
    SetShown(filterBubbles_, true);
  } else {
    DisableExit(kNortheast);
    SetShown(fakeFilterExit_, true);
    SetShown(filterBubbles_, false);
  }
}

void RoomVolcano::OnFirstFrame() {
  ProgressState& progress = GetProgressState();
  StartTankAmbience();
  const int previous = GetNodeManager().GetPreviousId();
  // The seen flag limits this movie to one showing, even if the player comes back from the tiki
  // node again.
  if (previous == Node::kTikiSequence && progress.tikiGameWon == 1 && !progress.volcanoAfterTikiSeen) {
    progress.volcanoAfterTikiSeen = 1;
    PlayStoryMovie(kEscapePlanMovie);
    state_ = kEscapePlanShows;
    return;
  }
  // Both movie branches return before the music starts; OnStoryMovieEnded starts it afterwards.
  if (previous == Node::kFilter && progress.filterJammed == 1) {
    PlayStoryMovie(kClogFilterMovie);
    state_ = kClogFilterShows;
    return;
  }
  if (!SwimIn()) SetFree();
  PlayRoomMusic(kMusic);
}

void RoomVolcano::LeaveBy(int direction) {
  BeginScriptedSequence();
  SwimOutToNode(kTuliSlot, direction, SwimOutStart::kAtOnce);
  state_ = kLeaving;
}

// The bag is recorded and put in the inventory as the talk begins, so skipping the talk or the
// handover that follows cannot lose it.
void RoomVolcano::StartBagHandover() {
  Converse(kBagHandover, Mouth::kNormal, DialogueControl::kPlayer);
  gRoomVolcanoData.bagGiven = 1;
  GetInventory().AddItem(InventoryItem::kPebbleBag);
  BeginScriptedSequence();
  state_ = kBagTalk;
}

// The tests follow the order of the story, and the first step not yet done decides, so each branch
// may rely on the ones before it. If the tiki game is won but the bag was not given, the click
// starts the handover instead of a remark.
void RoomVolcano::TuliRemark() {
  const ProgressState& progress = GetProgressState();
  const Inventory& inventory = GetInventory();
  if (!progress.charmsGiven) {
    Remark(inventory.CountCharms() >= kAllCharms ? kTuliHasAllCharms : kTuliNothingYet);
  } else if (!progress.tikiGameWon) {
    Remark(kTuliTikiWaits);
  } else if (!gRoomVolcanoData.bagGiven) {
    StartBagHandover();
  } else if (gRoomVolcanoData.pebblesShown && progress.filterJammed) {
    Remark(kTuliFilterJammed);
  } else if (gRoomVolcanoData.pebblesShown) {
    Remark(kTuliFilterWaits);
  } else {
    Remark(inventory.CountPebbles() == kAllPebbles ? kTuliHasAllPebbles : kTuliPebblesMissing);
  }
}

// The same ladder as TuliRemark, without the bag: until the pebbles are shown Brom has one remark,
// whether or not the bag was given.
void RoomVolcano::BromRemark() {
  const ProgressState& progress = GetProgressState();
  if (!progress.charmsGiven) {
    Remark(kBromNothingYet);
  } else if (!progress.tikiGameWon) {
    Remark(kBromTikiWaits);
  } else if (!gRoomVolcanoData.pebblesShown) {
    Remark(kBromPebblesWait);
  } else if (!progress.filterJammed) {
    Remark(kBromFilterWaits);
  } else {
    Remark(kBromFilterJammed);
  }
}

// Returns true on every path; whether the item was accepted is told only through consumed, which
// may be null. Items other than the bracelet and the pebble bag, a drop that misses Brom, and
// states other than kFree and kRemark change nothing.
bool RoomVolcano::UseItem(int item, int x, int y, bool* consumed) {
  if (consumed) *consumed = false;
  if (state_ != kFree && state_ != kRemark) return true;
  if (item != InventoryItem::kBracelet && item != InventoryItem::kPebbleBag) return true;
  if (!brom_ || !brom_->HitTest(x, y)) return true;
  // A remark still playing gives way to the item.
  if (state_ == kRemark) Skip();
  if (item == InventoryItem::kBracelet) {
    ProgressState& progress = GetProgressState();
    if (progress.charmsGiven == 1) return true;
    if (GetInventory().CountCharms() >= kAllCharms) {
      if (consumed) *consumed = true;
      Converse(kCharmsTaken, Mouth::kNormal, DialogueControl::kPlayer);
      // Must be set before UpdateWays, which reads it to open the southeast exit.
      progress.charmsGiven = 1;
      UpdateWays();
      state_ = kCharmsAccepted;
    } else {
      // Not taken: the HUD says the bracelet's own line after Brom's.
      Remark(kTooFewCharms);
    }
    return true;
  }
  // Unlike the bracelet, the bag counts as consumed even when pebbles are missing, since Brom
  // answers with their number.
  if (consumed) *consumed = true;
  const int pebbles = GetInventory().CountPebbles();
  if (pebbles < kAllPebbles) {
    // The counting conversations are numbered consecutively from kPebblesCounted: no pebbles plays
    // that one, two pebbles the one numbered two higher. The full count uses the last of them,
    // below, and opens the way.
    Remark(kPebblesCounted + pebbles);
    return true;
  }
  Converse(kPebblesCounted + kAllPebbles, Mouth::kNormal, DialogueControl::kPlayer);
  BeginScriptedSequence();
  gRoomVolcanoData.pebblesShown = 1;
  UpdateWays();
  state_ = kPebblesAccepted;
  return true;
}

// Returns true when the finished conversation leads on to a movie, a special or an exit, and false
// when the state has no follow-up here.
bool RoomVolcano::ContinueAfterDialogue() {
  switch (state_) {
    case kCharmsAccepted:
      PlayStoryMovie(kInitiationMovie);
      state_ = kInitiationShows;
      return true;
    case kAfterInitiation:
      LeaveBy(kSoutheast);
      return true;
    case kBagTalk:
      CharacterPlaySpecial(kBromSlot, kBromBringsBag);
      state_ = kBromGivesBag;
      return true;
    case kPebblesAccepted:
      LeaveBy(kNortheast);
      return true;
    default:
      return false;
  }
}

// The handover takes two stages: when Brom has brought the bag, StartHandover begins the paired
// specials, and from then on each special's end is passed to HandoverSpecialEnded.
void RoomVolcano::OnSpecialEnded(GenericObject* body) {
  if (state_ == kBromGivesBag) {
    StartHandover(kBromSlot, brom_, kTuliReceivesBag, kBromHandsOverBag);
    state_ = kTuliTakesBag;
  } else if (state_ == kTuliTakesBag) {
    HandoverSpecialEnded(body);
  }
}

void RoomVolcano::OnStoryMovieEnded(const char* /*movieName*/) {
  // Set by Skip when the charms' conversation was skipped. LeaveBy changes state_ to kLeaving, so
  // the switch below falls to its default and the talk after the initiation is left out.
  if (leaveAfterMovie_ == 1) {
    leaveAfterMovie_ = 0;
    LeaveBy(kSoutheast);
  }
  switch (state_) {
    case kInitiationShows:
      Converse(kInitiationDone, Mouth::kNormal, DialogueControl::kPlayer);
      state_ = kAfterInitiation;
      break;
    case kEscapePlanShows:
      Converse(kBagHandover, Mouth::kNormal, DialogueControl::kPlayer);
      gRoomVolcanoData.bagGiven = 1;
      GetInventory().AddItem(InventoryItem::kPebbleBag);
      state_ = kBagTalk;
      break;
    case kClogFilterShows:
      Converse(kAfterClogFilterTalk, Mouth::kNormal, DialogueControl::kPlayer);
      state_ = kAfterClogFilter;
      break;
    default:
      break;
  }
  PlayRoomMusic(kMusic);
}

void RoomVolcano::OnCharacterClicked(Speaker speaker) {
  if (speaker == Speaker::kTuli) {
    TuliRemark();
  } else {
    BromRemark();
  }
}

// For the filter way the jammed test comes first, so owning the bag makes no difference once the
// filter is jammed.
void RoomVolcano::OnFreeClick(GenericObject* object) {
  if (object == fakeTikiExit_) {
    Remark(kWayClosed);
  } else if (object == fakeFilterExit_) {
    if (GetProgressState().filterJammed) {
      Remark(kFilterWayJammed);
    } else if (GetInventory().Owns(InventoryItem::kPebbleBag)) {
      Remark(kFilterWayNeedsPebbles);
    } else {
      Remark(kWayClosed);
    }
  }
}

void RoomVolcano::Skip() {
  // Kept from before StopDialogue, whose event can move state_ on: a skipped kCharmsAccepted
  // becomes kInitiationShows as the movie starts. The tests below need the state in which the
  // player skipped.
  const int was = state_;
  // Skipping the charms' conversation still shows the initiation, then Tuli
  // goes.
  if (was == kCharmsAccepted) leaveAfterMovie_ = 1;
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kTuliSlot);
  CharacterIdle(kBromSlot);
  hud_->RefreshIcons();
  if (was == kAfterInitiation) {
    LeaveBy(kSoutheast);
  } else if (was == kPebblesAccepted) {
    LeaveBy(kNortheast);
  } else {
    SetFree();
  }
}
