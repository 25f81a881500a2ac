#include "game/rooms/RoomFinale1.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/ProgressState.h"

namespace {

constexpr int kTuli = 0;
constexpr int kBelvan = 1;
constexpr int kLusa = 2;
constexpr int kCoughs = 21;
constexpr int kComesRound = 22;
constexpr int kHearsLusa = 23;
constexpr int kIdleSequence = 0;

}  // namespace

void RoomFinale1::Enter() {
  EnterStoryRoomFiles("Finale1", {"finale1"}, "Finale1objs", "Finale1Data", "Finale_CC");
  KeepSequenceEndsFromCharacters();
  tuli_ = AddStoryCharacter(kTuli, "tuli", "tulihead", "", {.leavesByExits = true, .noListening = true, .bobs = true});
  belvan_ = AddStoryCharacter(kBelvan, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusa, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  SetShown(belvan_, false);
  SetShown(lusa_, false);
}

void RoomFinale1::Leave() { LeaveStoryRoom(); }

void RoomFinale1::OnFirstFrame() { Step(kMovie); }

void RoomFinale1::Step(int step) {
  state_ = step;
  switch (step) {
    case kMovie:
      PlayStoryMovie(kEscapeNetMovie);
      break;
    case kCough:
      CharacterPlaySpecial(kTuli, kCoughs, 0, 0);
      PlaySoundOnce("finale_cough", "finale_cough");
      break;
    case kComesRound:
      CharacterPlaySpecial(kTuli, kComesRound, 0, 0);
      Speak(25750);
      break;
    case kTalk:
      SetShown(belvan_, true);
      SetShown(lusa_, true);
      CharacterIdle(kTuli);
      QueueCue(kTuli, 25760);
      QueueCue(kBelvan, 25770);
      QueueCue(kTuli, 25780);
      QueueCue(kBelvan, 25790);
      QueueCue(kLusa, 25800);
      QueueCue(kTuli, 25810);
      QueueCue(kBelvan, 25820);
      QueueCue(kLusa, 25830);
      QueueCue(kBelvan, 25840);
      QueueCue(kLusa, 25850);
      QueueCue(kTuli, 25851);
      StartLines(Mouth::kNormal, DialogueControl::kScripted);
      break;
    case kDone:
      StopDialogue(DialogueEnd::kPosted);
      GetProgressState().convergedCameFrom = Node::kFinale1;
      GetNodeManager().RequestNode(Node::kCredits);
      break;
    default:
      break;
  }
}

void RoomFinale1::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kMovie) return;
  GetMouseCursor().Show();
  Step(kCough);
  PlayRoomMusic("finale_music");
}

void RoomFinale1::OnObjectSequenceEnded(GenericObject* object) {
  if (!object || object != tuli_) return;
  if (state_ == kCough) {
    Step(kComesRound);
  } else if (state_ == kComesRound) {
    // His coming round runs on into hearing Lusa, then back into his idle
    // sequence: the sequence now playing tells which part ended.
    const int now = tuli_->GetSequence();
    if (now == kHearsLusa) {
      PlaySoundOnce("finale_lusa", "finale_lusa");
    } else if (now == kIdleSequence) {
      Step(kTalk);
    }
  }
}

void RoomFinale1::OnDialogueFinished() {
  if (state_ == kTalk) Step(kDone);
}

void RoomFinale1::OnSkip() {
  if (state_ == kTalk) Step(kDone);
}
