#include "game/rooms/RoomScoop.h"

#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/ProgressState.h"

namespace {

int SequenceOf(const GenericObject* object) {
  const auto* sprite = dynamic_cast<const SpriteObject*>(object);
  return sprite ? sprite->GetSequence() : -1;
}

}  // namespace

void RoomScoop::Enter() {
  EnterStoryRoomFiles("scoop", {"scoop"}, "scoopobjs", "scoopData", "scoop_CC");
  state_ = kReunion;
  // The room follows what the character animators made of a sequence end:
  // the end of the pair's swim out leads to the turn-fish game, whatever the
  // north exit of the room's data leads to.
  PassSequenceEndsToCharactersFirst();
  scoop_ = Require("scoop");
  grouper1_ = Require("grouper1");
  grouper2_ = Require("grouper2");
  SetShown(scoop_, false);
  SetShown(grouper1_, false);
  SetShown(grouper2_, false);
  tuli_ = AddStoryCharacter(kTuliSlot, "tuli", "tulihead", "scoop_TuliAnimPos", {.leavesByExits = true, .bobs = true});
  SetShown(tuli_, false);
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "scoop_BelvanAnimPos",
                              {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "scoop_LusaAnimPos", {.leavesByExits = true, .bobs = true});
  grouperSounds_ = GetSound("groupersounds", "scoop_fishies");
  oceanSounds_ = GetSound("oceansounds", "oceanambient");
}

void RoomScoop::Leave() { LeaveStoryRoom(); }

void RoomScoop::OnFirstFrame() { Step(kReunion); }

void RoomScoop::Step(int step) {
  state_ = step;
  switch (step) {
    case kTuliArrives:
      SetShown(tuli_, true);
      CharacterPlaySpecial(kTuliSlot, kTuliSwimsIn);
      Speak(27850);
      // The net's sequence starts when it shows: one that ran out while it
      // was hidden would never end again.
      PlaySequence(scoop_, 0);
      SetShown(scoop_, true);
      CharacterPlaySpecial(kLusaSlot, kLusaSwimsOff);
      PlaySequence(grouper2_, 0);
      SetShown(grouper2_, true);
      break;
    case kReunion:
      QueueCue(kBelvanSlot, 27830);
      QueueCue(kLusaSlot, 27840);
      StartLines(Mouth::kNormal, DialogueControl::kScripted);
      SetShown(grouper1_, true);
      PlaySoundOnce(grouperSounds_);
      if (oceanSounds_) oceanSounds_->Play(SoundLoop::kLoop, SoundStart::kRestart);
      PlayRoomMusic("scoop_part_1");
      break;
    case kScoop:
      Speak(27880);
      PlaySequence(scoop_, 1);
      PlayRoomMusic("scoop_theme");
      PlaySoundOnce("grouper_scoop", "grouper_scoop");
      break;
    case kTalk:
      QueueCue(kBelvanSlot, 25230);
      QueueCue(kTuliSlot, 25240);
      QueueCue(kTuliSlot, 25260);
      QueueCue(kBelvanSlot, 25250);
      QueueCue(kTuliSlot, 25280);
      QueueCue(kBelvanSlot, 25290);
      StartLines(Mouth::kNormal, DialogueControl::kScripted);
      break;
    case kSwimOut:
      StopDialogue(DialogueEnd::kPosted);
      SwimOutToNode(kTuliSlot, kNorth, SwimOutStart::kAfterSequence);
      SwimOutToNode(kBelvanSlot, kNorth, SwimOutStart::kAfterSequence);
      break;
    case kDone:
      GetProgressState().convergedCameFrom = Node::kScoop;
      GetNodeManager().RequestNode(Node::kTurnfish);
      break;
    default:
      break;
  }
}

void RoomScoop::OnDialogueFinished() {
  if (state_ == kReunion) {
    Step(kTuliArrives);
  } else if (state_ == kTalk) {
    Step(kSwimOut);
  }
}

void RoomScoop::OnSkip() {
  if (state_ == kTalk) Step(kDone);
}

bool RoomScoop::IsCharacterPart(const GenericObject* object) const {
  if (object == tuli_ || object == belvan_ || object == lusa_) return true;
  for (int slot : {kTuliSlot, kBelvanSlot, kLusaSlot}) {
    const CharacterAnimator* animator = GetAnimator(slot);
    if (animator && object == animator->GetHead()) return true;
  }
  return false;
}

void RoomScoop::OnObjectSequenceEnded(GenericObject* object) {
  if (!object) return;
  if (object == scoop_) {
    if (state_ == kScoop) {
      Step(kTalk);
    } else if (state_ == kTuliArrives) {
      Step(kScoop);
    }
    return;
  }
  if (object == tuli_) {
    // Any of his sequences that ends while he leaves leads on.
    if (state_ == kSwimOut) {
      Step(kDone);
    } else if (state_ == kTuliArrives || SequenceOf(tuli_) == kTuliSwimsIn.Number()) {
      CharacterIdle(kTuliSlot);
    }
    return;
  }
  // A prop that played out goes away, and so does a character at the end of
  // a special or a swim out (Lusa swimming off); the characters' blinks,
  // which end back in their idle sequence, and their heads' mouth shapes
  // leave them in view.
  if (IsCharacterPart(object)) {
    const int slot = object == lusa_ ? kLusaSlot : kBelvanSlot;
    const CharacterAnimator* animator = GetAnimator(slot);
    const bool leaving =
        animator && (object == belvan_ || object == lusa_) &&
        (animator->GetState() == CharacterState::kSpecial || animator->GetState() == CharacterState::kSwimmingOut) &&
        SequenceOf(object) >= CharacterAnimator::kSwimOutSequence;
    if (!leaving) return;
  }
  object->Hide();
}
