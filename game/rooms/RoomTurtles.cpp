/*
 * Drives the meeting with Torvo as a state machine: state_ names what the script is waiting for,
 * and the callbacks for movies, arrivals, specials and finished dialogues move it on. For an
 * exchange that involves Torvo, cues are only queued at first; TorvoGesture plays his special and
 * sets talkAfterSpecial_, and OnSpecialEnded starts the queued lines when that special ends.
 * OnDialogueFinished then chooses the next step from state_. The filterJammed progress flag
 * selects the set of remarks and decides whether a click on the vortex leaves the room.
 */
#include "game/rooms/RoomTurtles.h"

#include "game/framework/hud/BaseHud.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomTurtlesData.h"

void RoomTurtles::Enter() {
  EnterStoryRoom("Turtles", {"Turtles"});
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  torvo_ = AddStoryCharacter(kTorvoSlot, "torvo", "torvohead", "", {});
  vortex_ = Require<Clickable>("vortex");
  hud_ = CreateBelvanHud();
  const ProgressState& progress = GetProgressState();
  // OnStoryMovieEnded sets turtlesReached, so on the first visit the reminder is left to the end
  // of Lusa's introduction line.
  if (hud_ && progress.turtlesReached == 1 && progress.filterJammed == 0)
    hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  // On the first visit the sounds wait until the rescue movie has ended; OnStoryMovieEnded starts
  // them then.
  if (gRoomTurtlesData.rescueSeen) StartSounds();
  if (!progress.filterJammed) DisableExit(kEast);
}

void RoomTurtles::Leave() { LeaveStoryRoom(); }

void RoomTurtles::StartSounds() {
  PlayRoomMusic("pre-turtlesSFX_edit_22k");
  StartAmbient("oceanAmbient");
  if (GameSound* rumble = GetSound("turtle_rumble", "turtle_rumble"))
    rumble->Play(SoundLoop::kLoop, SoundStart::kRestart);
}

void RoomTurtles::OnFirstFrame() {
  if (!gRoomTurtlesData.rescueSeen) {
    PlayStoryMovie(kRescueMovie);
    state_ = kRescueMovieShows;
    // Set when the movie starts, not when it ends, so a later visit takes one of the branches
    // below even if the introduction was cut short.
    gRoomTurtlesData.rescueSeen = 1;
    SetShown(lusa_, false);
    CharacterPlaySpecial(kTorvoSlot, kTorvoStill);
  } else if (HasEntranceFromPrevious() || GetProgressState().filterJammed) {
    CharacterIdle(kTorvoSlot);
    state_ = kSwimmingIn;
    PlayEntrance(kBelvanSlot);
    PlayEntrance(kLusaSlot);
  } else {
    CharacterIdle(kTorvoSlot);
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomTurtles::OnStoryMovieEnded(const char* /*movieName*/) {
  // The end of a movie counts only while the script waits for the rescue movie; in another state
  // the introduction must not start again.
  if (state_ != kRescueMovieShows) return;
  GetProgressState().turtlesReached = 1;
  StartSounds();
  QueueCue(kBelvanSlot, 15500);
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
  CharacterPlaySpecial(kBelvanSlot, kGesture);
  state_ = kIntroBelvan;
}

// Starts no lines itself: the flag makes OnSpecialEnded start whatever is queued by the time the
// special ends. The flag stays set until TorvoSettles, which lets the introduction chain a second
// special, the turn, without setting it again.
void RoomTurtles::TorvoGesture() {
  CharacterPlaySpecial(kTorvoSlot, kGesture);
  talkAfterSpecial_ = true;
}

// Clears the flag so that the end of the settling special is not taken for the cue to start lines.
void RoomTurtles::TorvoSettles() {
  CharacterPlaySpecial(kTorvoSlot, kTorvoSettles);
  talkAfterSpecial_ = false;
}

// Both heroes swim in, so this is called twice: the first arrival only sets arrived_, the second
// queues the greeting and resets the flag. With the filter not yet jammed, an even random number
// gives Torvo's 15650 alone, an odd one 15630 answered by Lusa's 15640.
void RoomTurtles::OnCharacterArrived(GenericObject* /*body*/) {
  if (!arrived_) {
    arrived_ = true;
    return;
  }
  if (GetProgressState().filterJammed) {
    QueueCue(kTorvoSlot, 15810);
    QueueCue(kLusaSlot, 15890);
    QueueCue(kBelvanSlot, 15860);
  } else if (Rand() % 2 == 0) {
    QueueCue(kTorvoSlot, 15650);
  } else {
    QueueCue(kTorvoSlot, 15630);
    QueueCue(kLusaSlot, 15640);
  }
  TorvoGesture();
  arrived_ = false;
  state_ = kArrivalLines;
}

void RoomTurtles::OnSpecialEnded(GenericObject* body) {
  if (body && body == torvo_ && talkAfterSpecial_) {
    // The end of the special enables his body again, so it is disabled once more for the talk.
    torvo_->Disable();
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    return;
  }
  if (state_ == kIntroLusaShows && body && body == belvan_) {
    QueueCue(kLusaSlot, 15560);
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kIntroLusa;
  }
}

// The introduction runs through here: Belvan's line, the exchange with Torvo, Torvo's turn and his
// line, then Lusa's appearance. From kIntroLusaShows no dialogue leads on; the end of Belvan's
// turning special does, in OnSpecialEnded.
void RoomTurtles::OnDialogueFinished() {
  switch (state_) {
    case kIntroBelvan:
      QueueCue(kBelvanSlot, 15510);
      QueueCue(kTorvoSlot, 15520);
      QueueCue(kBelvanSlot, 15530);
      QueueCue(kTorvoSlot, 15540);
      TorvoGesture();
      state_ = kIntroTorvo;
      break;
    case kIntroTorvo:
      // The gesture's flag is still set: the line starts when the turn ends.
      CharacterPlaySpecial(kTorvoSlot, kTorvoTurns);
      QueueCue(kTorvoSlot, 15550);
      state_ = kIntroTorvoTurns;
      break;
    case kIntroTorvoTurns:
      TorvoSettles();
      CharacterPlaySpecial(kLusaSlot, kGesture);
      CharacterPlaySpecial(kBelvanSlot, kBelvanTurnsToLusa);
      SetShown(lusa_, true);
      state_ = kIntroLusaShows;
      break;
    case kIntroLusa:
      if (hud_ && !GetProgressState().filterJammed) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
      state_ = kFree;
      break;
    // LusaRemark, and BelvanRemark once the filter is jammed, start their lines without a gesture
    // and leave state_ at kFree. No settling special follows them, so Torvo's body has to be
    // enabled here too.
    case kFree:
      // A remark started at once has ended.
      EnableBodies(Bodies::kHeroesAndTorvo);
      break;
    case kRemark:
    case kArrivalLines:
      TorvoSettles();
      EnableBodies(Bodies::kHeroes);
      state_ = kFree;
      break;
    case kLeavingByVortex:
      TorvoSettles();
      SwimOutToNode(kBelvanSlot, kNortheast, SwimOutStart::kAtOnce);
      SwimOutToNode(kLusaSlot, kNortheast, SwimOutStart::kAtOnce);
      break;
    default:
      break;
  }
}

void RoomTurtles::DisableBodies() {
  torvo_->Disable();
  lusa_->Disable();
  belvan_->Disable();
}

void RoomTurtles::EnableBodies(Bodies bodies) {
  // A remark disables all three bodies, and each animator enables its body
  // again when its talking, listening or special ends. A character still
  // standing in the pose of a finished special takes no part in a remark (it
  // neither talks nor listens), so nothing would enable it: it would stay
  // unclickable for the rest of the visit. The remark's end enables the
  // bodies here (Torvo's after a gesture by the end of his settling special).
  belvan_->Enable();
  lusa_->Enable();
  if (bodies == Bodies::kHeroesAndTorvo) torvo_->Enable();
}

// The first call plays the three meeting lines, later ones a single random line. With the filter
// jammed the base is 15910, so the random values 0, 1 and 2 give 15910, 15920 and 15930.
void RoomTurtles::TorvoRemark() {
  if (!gRoomTurtlesData.torvoMet) {
    gRoomTurtlesData.torvoMet = 1;
    QueueCue(kTorvoSlot, 15570);
    QueueCue(kBelvanSlot, 15580);
    QueueCue(kTorvoSlot, 15590);
  } else {
    const int base = GetProgressState().filterJammed ? 15910 : 15810;
    QueueCue(kTorvoSlot, base + 10 * (Rand() % 3));
  }
  TorvoGesture();
  state_ = kRemark;
}

// With the filter jammed Belvan speaks alone, at once, and state_ stays kFree. Otherwise Torvo
// takes part, so the lines wait for his gesture: a random value of 1 gives base 15690, hence
// Belvan 15690, Torvo 15700 and Lusa 15710.
void RoomTurtles::BelvanRemark() {
  if (GetProgressState().filterJammed) {
    QueueCue(kBelvanSlot, 15840 + 10 * (Rand() % 3));
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    return;
  }
  // Three exchanges of Belvan, Torvo and Lusa, 30 apart.
  const int base = 15660 + 30 * (Rand() % 3);
  QueueCue(kBelvanSlot, base);
  QueueCue(kTorvoSlot, base + 10);
  QueueCue(kLusaSlot, base + 20);
  TorvoGesture();
  state_ = kRemark;
}

// Torvo has no line here, so the dialogue starts at once. Before the filter is jammed the pairs
// lie 20 apart: pick 2 gives Lusa 15790 and Belvan 15800.
void RoomTurtles::LusaRemark() {
  const int pick = Rand() % 3;
  if (GetProgressState().filterJammed) {
    if (pick == 0) {
      QueueCue(kLusaSlot, 15870);
      QueueCue(kBelvanSlot, 15900);
    } else if (pick == 1) {
      QueueCue(kLusaSlot, 15880);
    } else {
      QueueCue(kLusaSlot, 15890);
      QueueCue(kBelvanSlot, 15900);
    }
  } else {
    QueueCue(kLusaSlot, 15750 + 20 * pick);
    QueueCue(kBelvanSlot, 15760 + 20 * pick);
  }
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
}

// With the filter jammed this is the farewell: kLeavingByVortex makes OnDialogueFinished send both
// heroes out. Before that the vortex borrows a random character's remark, which sets state_ as if
// that character had been clicked.
void RoomTurtles::VortexClicked() {
  if (GetProgressState().filterJammed) {
    QueueCue(kTorvoSlot, 15940);
    QueueCue(kBelvanSlot, 15950);
    QueueCue(kLusaSlot, 15960);
    TorvoGesture();
    state_ = kLeavingByVortex;
    return;
  }
  switch (Rand() % 3) {
    case 0:
      LusaRemark();
      break;
    case 1:
      TorvoRemark();
      break;
    default:
      BelvanRemark();
      break;
  }
}

void RoomTurtles::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == torvo_) {
    TorvoRemark();
  } else if (object == belvan_) {
    BelvanRemark();
  } else if (object == lusa_) {
    LusaRemark();
  } else if (object == vortex_) {
    VortexClicked();
  } else {
    return;
  }
  // Reached only when something was started; a click on another object has returned above and
  // leaves the bodies enabled. After a remark, OnDialogueFinished enables them again.
  DisableBodies();
}

void RoomTurtles::OnExitClicked(GenericObject* /*hotspot*/) {
  // The stopped dialogue's event takes its step at once (a remark's end
  // settles Torvo back); the leaving state then ignores what follows.
  StopDialogue(DialogueEnd::kPosted);
  state_ = kLeavingByExit;
}
