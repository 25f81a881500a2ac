/*
 * Plays a fixed arrival scene, then opens the harbour to clicks until the switch button leads on
 * to the crab game. The scene runs from movie to specials to talk to second movie, and state_
 * tells each end-of-something handler what comes next. Once BecomeFree has run, clicks give
 * remarks or crab snaps. The groupers run beside all this on their own loop: the end of a pass
 * starts the timer, and the timer starts the next pass.
 */
#include "game/rooms/RoomPreCrabs.h"

#include "game/framework/hud/ConvergedHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomPreCrabsData.h"

void RoomPreCrabs::Enter() {
  EnterStoryRoom("PreCrabs", {"PreCrabs"}, DataFile::kNone);
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  static const char* const kCrabs[] = {"crab1", "crab2", "crab3"};
  for (int i = 0; i < 3; ++i)
    crabs_[i] = AddStoryCharacter(kFirstCrabSlot + i, kCrabs[i], "crabhead", "", {.noListening = true});
  hud_ = CreateConvergedHud();
  if (hud_) hud_->SetSwitchHandler([this] { OnSwitchButton(); });
  groupers1_ = Require("groupers1");
  groupers2_ = Require("groupers2");
  // The first pass is the one "groupers1" shows from its object file; the
  // timer runs once a pass has ended.
  grouperTimer_ = MakeTimer("grouperTimer", Rand() % kGrouperSpreadMs);
  // The second group stays hidden until the timer first picks it.
  SetShown(groupers2_, false);
  RegisterCharacterName(kBelvanSlot, "belvan");
  RegisterCharacterName(kLusaSlot, "lusa");
  RegisterCharacterName(kFirstCrabSlot, "crab1");
  RegisterCharacterName(kFirstCrabSlot + 1, "crab2");
  LoadConversations("PreCrabsConv");
}

void RoomPreCrabs::Leave() { LeaveStoryRoom(); }

void RoomPreCrabs::OnFirstFrame() {
  PlayStoryMovie(kArrivalMovie);
  state_ = kArrivalMovieShows;
}

void RoomPreCrabs::PlayTakenMovie() {
  PlayStoryMovie(kTakenMovie);
  state_ = kTakenMovieShows;
}

// Reached when the second movie ends; the room's music starts here and not in Enter, so the
// arrival scene plays without it.
void RoomPreCrabs::BecomeFree() {
  EndScriptedSequence();
  if (hud_) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  PlayRoomMusic("precrab_music_loop");
  state_ = kFree;
}

void RoomPreCrabs::OnSwitchButton() {
  PlayStoryMovie(kSwitchMovie);
  state_ = kSwitchMovieShows;
}

// The name is not looked at: state_ tells which movie has ended, so whoever starts a movie must
// also set the matching state.
void RoomPreCrabs::OnStoryMovieEnded(const char* /*movieName*/) {
  switch (state_) {
    case kArrivalMovieShows:
      // Cleared before the two specials start, so that their ends count up from 0.
      specialsEnded_ = 0;
      CharacterPlaySpecial(kBelvanSlot, kLookAbout);
      CharacterPlaySpecial(kLusaSlot, kLookAbout);
      BeginScriptedSequence();
      state_ = kArrivalSpecials;
      break;
    case kTakenMovieShows:
      BecomeFree();
      break;
    case kSwitchMovieShows:
      GetProgressState().oceanCameFrom = Node::kPreCrabs;
      GetNodeManager().RequestNode(Node::kCrabGame);
      break;
    default:
      break;
  }
}

// Belvan and Lusa may finish in either order. Each goes idle on finishing, and the second end
// brings the count to 2 and starts conversation 0.
void RoomPreCrabs::OnSpecialEnded(GenericObject* body) {
  if (state_ != kArrivalSpecials || !body) return;
  if (body == belvan_) {
    CharacterIdle(kBelvanSlot);
  } else if (body == lusa_) {
    CharacterIdle(kLusaSlot);
  } else {
    return;
  }
  if (++specialsEnded_ == 2) {
    Converse(0, Mouth::kAlt, DialogueControl::kScripted);
    state_ = kArrivalTalk;
  }
}

void RoomPreCrabs::OnDialogueFinished() {
  switch (state_) {
    case kArrivalTalk:
      PlayTakenMovie();
      break;
    case kTakenMovieShows:
    case kSwitchMovieShows:
      // A movie plays (or the crab game is asked for): its end goes on, and
      // a remark that ends meanwhile does not take the room back to free play.
      break;
    default:
      // Chiefly the end of a remark, which gives the room back to the player.
      EndScriptedSequence();
      state_ = kFree;
      break;
  }
}

void RoomPreCrabs::CrabSnaps(int crab) {
  PlaySequence(crabs_[crab], kSnap);
  // The third crab (index 2) has a sound of its own; the other two share one. Restarting lets
  // quick clicks each be heard from the beginning.
  GameSound* snap = crab == 2 ? GetSound("crabsnap2", "redcrab_bounce") : GetSound("crabsnap", "crab_snap");
  if (snap) snap->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

// Clicks count only in free play, so a remark cannot be cut short by another. A crab's snap leaves
// the state alone, and the room stays free while it plays.
void RoomPreCrabs::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == belvan_) {
    // The pair shares one saved flag, so only the first click on either gets a first remark.
    // Clicking Lusa first plays 2, and Belvan then answers with 3; his conversation 1 is not heard
    // any more.
    if (gRoomPreCrabsData.pairTalked) {
      Converse(3, Mouth::kNormal, DialogueControl::kPlayer);
    } else {
      gRoomPreCrabsData.pairTalked = 1;
      Converse(1, Mouth::kAlt, DialogueControl::kPlayer);
    }
    state_ = kRemark;
    return;
  }
  if (object == lusa_) {
    const int conversation = gRoomPreCrabsData.pairTalked ? 4 : 2;
    gRoomPreCrabsData.pairTalked = 1;
    Converse(conversation, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kRemark;
    return;
  }
  for (int crab = 0; crab < 3; ++crab) {
    if (object == crabs_[crab]) CrabSnaps(crab);
  }
}

void RoomPreCrabs::OnObjectSequenceEnded(GenericObject* object) {
  if (!object || (object != groupers1_ && object != groupers2_)) return;
  SetShown(object, false);
  // Rand() % 5000 + 10000 gives a pause of 10000 to 14999 ms, counted from the end of the pass.
  grouperTimer_->Start(Rand() % kGrouperSpreadMs + kGrouperPauseMs);
}

void RoomPreCrabs::OnTimerFired(GameTimer* timer) {
  if (timer != grouperTimer_) return;
  // Either group may come, also the same one twice running. The timer is not started again here;
  // the end of this pass does that.
  GenericObject* groupers = Rand() % 2 == 0 ? groupers1_ : groupers2_;
  SetShown(groupers, true);
  PlaySequence(groupers, 0);
}

void RoomPreCrabs::OnSkip() {
  // The state before the stop tells whether the arrival was skipped, because the dialogue's end
  // may already have moved state_ on.
  const int was = state_;
  // Stopped with its event: the dialogue's end is handled at once.
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kBelvanSlot);
  CharacterIdle(kLusaSlot);
  // Skipping the arrival leads to the second movie, not to free play. During the specials no talk
  // has begun whose end could start the movie, so it is started here.
  if (was == kArrivalSpecials || was == kArrivalTalk) {
    // The arrival talk's end has started the movie already.
    if (state_ != kTakenMovieShows) PlayTakenMovie();
    return;
  }
  if (hud_) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
  EndScriptedSequence();
  state_ = kFree;
}
