/*
 * Plays the closing scene as a one-way chain of steps. Step() starts each one, and the callbacks
 * for the first frame, the movie's end, Tuli's sequences and the end of the dialogue move it
 * along. state_ holds the current step, and the callbacks after the first frame check it, so an
 * event that belongs to another step is ignored. Enter() has to run first, because it sets the
 * tuli_ pointer that sequence ends are compared with.
 */
#include "game/rooms/RoomFinale1.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/ProgressState.h"

void RoomFinale1::Enter() {
  EnterStoryRoomFiles("Finale1", {"finale1"}, "Finale1objs", "Finale1Data", "Finale_CC");
  KeepSequenceEndsFromCharacters();
  tuli_ =
      AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "", {.leavesByExits = true, .noListening = true, .bobs = true});
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  // Both stay hidden until kTalk shows them.
  SetShown(belvan_, false);
  SetShown(lusa_, false);
}

void RoomFinale1::Leave() { LeaveStoryRoom(); }

void RoomFinale1::OnFirstFrame() { Step(kMovie); }

void RoomFinale1::Step(int step) {
  // Stored before the step's actions, so a callback raised while they run already sees the new
  // step.
  state_ = step;
  switch (step) {
    case kMovie:
      PlayStoryMovie(kEscapeNetMovie);
      break;
    case kCough:
      CharacterPlaySpecial(kTuliSlot, kCoughs);
      PlaySoundOnce("finale_cough", "finale_cough");
      break;
    case kComesRound:
      CharacterPlaySpecial(kTuliSlot, kComesRoundSpecial);
      Speak(25750);
      break;
    case kTalk:
      SetShown(belvan_, true);
      SetShown(lusa_, true);
      CharacterIdle(kTuliSlot);
      QueueCue(kTuliSlot, 25760);
      QueueCue(kBelvanSlot, 25770);
      QueueCue(kTuliSlot, 25780);
      QueueCue(kBelvanSlot, 25790);
      QueueCue(kLusaSlot, 25800);
      QueueCue(kTuliSlot, 25810);
      QueueCue(kBelvanSlot, 25820);
      QueueCue(kLusaSlot, 25830);
      QueueCue(kBelvanSlot, 25840);
      QueueCue(kLusaSlot, 25850);
      QueueCue(kTuliSlot, 25851);
      StartLines(Mouth::kNormal, DialogueControl::kScripted);
      break;
    case kDone:
      // state_ is already kDone here, so a dialogue-finished event from this stop fails the kTalk
      // check and cannot run the step twice.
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
    if (now == kHearsLusa.Number()) {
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
  // Going through kDone also stops the lines that are still playing.
  if (state_ == kTalk) Step(kDone);
}
