#include "game/rooms/RoomTurtles.h"

#include "game/framework/hud/BaseHud.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomTurtlesData.h"

namespace {

constexpr int kBelvan = 0;
constexpr int kLusa = 1;
constexpr int kTorvo = 2;
constexpr int kNortheast = 1;
constexpr int kEast = 2;
constexpr int kGesture = 21;
constexpr int kTorvoSettles = 22;
constexpr int kTorvoTurns = 23;

}  // namespace

void RoomTurtles::Enter() {
  EnterStoryRoom("Turtles", {"Turtles"});
  belvan_ = AddStoryCharacter(kBelvan, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusa, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  torvo_ = AddStoryCharacter(kTorvo, "torvo", "torvohead", "", {});
  vortex_ = Require<Clickable>("vortex");
  hud_ = CreateBelvanHud();
  const ProgressState& progress = GetProgressState();
  if (hud_ && progress.turtlesReached == 1 && progress.filterJammed == 0)
    hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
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
    gRoomTurtlesData.rescueSeen = 1;
    SetShown(lusa_, false);
    CharacterPlaySpecial(kTorvo, 0, 0, 0);
  } else if (HasEntranceFromPrevious() || GetProgressState().filterJammed) {
    CharacterIdle(kTorvo);
    state_ = kSwimmingIn;
    PlayEntrance(kBelvan);
    PlayEntrance(kLusa);
  } else {
    CharacterIdle(kTorvo);
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomTurtles::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kRescueMovieShows) return;
  GetProgressState().turtlesReached = 1;
  StartSounds();
  QueueCue(kBelvan, 15500);
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
  CharacterPlaySpecial(kBelvan, kGesture, 0, 0);
  state_ = kIntroBelvan;
}

void RoomTurtles::TorvoGesture() {
  CharacterPlaySpecial(kTorvo, kGesture, 0, 0);
  talkAfterSpecial_ = true;
}

void RoomTurtles::TorvoSettles() {
  CharacterPlaySpecial(kTorvo, kTorvoSettles, 0, 0);
  talkAfterSpecial_ = false;
}

void RoomTurtles::OnCharacterArrived(GenericObject* /*body*/) {
  if (!arrived_) {
    arrived_ = true;
    return;
  }
  if (GetProgressState().filterJammed) {
    QueueCue(kTorvo, 15810);
    QueueCue(kLusa, 15890);
    QueueCue(kBelvan, 15860);
  } else if (Rand() % 2 == 0) {
    QueueCue(kTorvo, 15650);
  } else {
    QueueCue(kTorvo, 15630);
    QueueCue(kLusa, 15640);
  }
  TorvoGesture();
  arrived_ = false;
  state_ = kArrivalLines;
}

void RoomTurtles::OnSpecialEnded(GenericObject* body) {
  if (body && body == torvo_ && talkAfterSpecial_) {
    torvo_->Disable();
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    return;
  }
  if (state_ == kIntroLusaShows && body && body == belvan_) {
    QueueCue(kLusa, 15560);
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kIntroLusa;
  }
}

void RoomTurtles::OnDialogueFinished() {
  switch (state_) {
    case kIntroBelvan:
      QueueCue(kBelvan, 15510);
      QueueCue(kTorvo, 15520);
      QueueCue(kBelvan, 15530);
      QueueCue(kTorvo, 15540);
      TorvoGesture();
      state_ = kIntroTorvo;
      break;
    case kIntroTorvo:
      // The gesture's flag is still set: the line starts when the turn ends.
      CharacterPlaySpecial(kTorvo, kTorvoTurns, 0, 0);
      QueueCue(kTorvo, 15550);
      state_ = kIntroTorvoTurns;
      break;
    case kIntroTorvoTurns:
      TorvoSettles();
      CharacterPlaySpecial(kLusa, kGesture, 0, 0);
      CharacterPlaySpecial(kBelvan, kTorvoTurns, 0, 0);
      SetShown(lusa_, true);
      state_ = kIntroLusaShows;
      break;
    case kIntroLusa:
      if (hud_ && !GetProgressState().filterJammed) hud_->SetSwitchBlinkInterval(kSwitchReminderMs);
      state_ = kFree;
      break;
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
      SwimOutToNode(kBelvan, kNortheast, SwimOutStart::kAtOnce);
      SwimOutToNode(kLusa, kNortheast, SwimOutStart::kAtOnce);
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

void RoomTurtles::TorvoRemark() {
  if (!gRoomTurtlesData.torvoMet) {
    gRoomTurtlesData.torvoMet = 1;
    QueueCue(kTorvo, 15570);
    QueueCue(kBelvan, 15580);
    QueueCue(kTorvo, 15590);
  } else {
    const int base = GetProgressState().filterJammed ? 15910 : 15810;
    QueueCue(kTorvo, base + 10 * (Rand() % 3));
  }
  TorvoGesture();
  state_ = kRemark;
}

void RoomTurtles::BelvanRemark() {
  if (GetProgressState().filterJammed) {
    QueueCue(kBelvan, 15840 + 10 * (Rand() % 3));
    StartLines(Mouth::kNormal, DialogueControl::kPlayer);
    return;
  }
  // Three exchanges of Belvan, Torvo and Lusa, 30 apart.
  const int base = 15660 + 30 * (Rand() % 3);
  QueueCue(kBelvan, base);
  QueueCue(kTorvo, base + 10);
  QueueCue(kLusa, base + 20);
  TorvoGesture();
  state_ = kRemark;
}

void RoomTurtles::LusaRemark() {
  const int pick = Rand() % 3;
  if (GetProgressState().filterJammed) {
    if (pick == 0) {
      QueueCue(kLusa, 15870);
      QueueCue(kBelvan, 15900);
    } else if (pick == 1) {
      QueueCue(kLusa, 15880);
    } else {
      QueueCue(kLusa, 15890);
      QueueCue(kBelvan, 15900);
    }
  } else {
    QueueCue(kLusa, 15750 + 20 * pick);
    QueueCue(kBelvan, 15760 + 20 * pick);
  }
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
}

void RoomTurtles::VortexClicked() {
  if (GetProgressState().filterJammed) {
    QueueCue(kTorvo, 15940);
    QueueCue(kBelvan, 15950);
    QueueCue(kLusa, 15960);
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
  DisableBodies();
}

void RoomTurtles::OnExitClicked(GenericObject* /*hotspot*/) {
  // The stopped dialogue's event takes its step at once (a remark's end
  // settles Torvo back); the leaving state then ignores what follows.
  StopDialogue(DialogueEnd::kPosted);
  state_ = kLeavingByExit;
}
