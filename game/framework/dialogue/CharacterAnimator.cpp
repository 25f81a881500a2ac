/*
 * Runs a character as a state machine. The room's calls set the state, place body and head and
 * start a sequence; the sprite's end and loop reports, the end of the spoken sound and the frame
 * update then move it on. A swim opens a scripted sequence in the current room, and the end of the
 * swim closes it. Body, head, exit and spoken sound are plain pointers that must outlive their use
 * here, while the two swim sounds are owned.
 */
#include "game/framework/dialogue/CharacterAnimator.h"

#include <cmath>
#include <cstdio>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "base/DataLimits.h"
#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/dialogue/IDialogueRoom.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {

// The order is fixed: a key's position is both its body sequence number and its index in points_.
// For example \"swimoutn\" is at 5, which is kSwimOutSequence, and \"swiminn\" at 13, which is
// kSwimInSequence.
constexpr const char* kPointKeys[] = {
    "idledefault", "idleblink", "idlebored", "idlelistening", "idletalking", "swimoutn",  "swimoutne",
    "swimoute",    "swimoutse", "swimouts",  "swimoutsw",     "swimoutw",    "swimoutnw", "swiminn",
    "swiminne",    "swimine",   "swiminse",  "swimins",       "swiminsw",    "swiminw",   "swiminnw",
};

// The current node's dialogue door; none while a screen (or no node) shows.
IDialogueRoom* CurrentRoom() { return dynamic_cast<IDialogueRoom*>(CurrentNode()); }

bool GamePaused() { return GetApp() && GetApp()->IsPaused(); }

int Rand() { return Qel::GetRandom().Next(); }

}  // namespace

int CharacterAnimator::PointFromKey(const char* key) {
  if (!key) return -1;
  for (size_t i = 0; i < std::size(kPointKeys); ++i) {
    if (Qel::EqualsNoCase(key, kPointKeys[i])) return static_cast<int>(i);
  }
  return -1;
}

CharacterAnimator::CharacterAnimator(Clickable* body, SpriteObject* head, const std::string& animPosName,
                                     CharacterOptions options)
    : body_(body),
      head_(head),
      bobbing_(options.bobs),
      leavesByExits_(options.leavesByExits),
      noListening_(options.noListening) {
  // The base is taken before anything moves the body, because the points of the file are offsets
  // from it.
  if (body_) {
    baseX_ = body_->GetX();
    baseY_ = body_->GetY();
    baseZ_ = static_cast<float>(body_->GetZ());
    body_->SetRolloverCursor(1);
  }
  // Lets characters start at different heights of the bob; a remainder of 4, for example, starts
  // at 0.9.
  if (bobbing_) bobOffset_ = static_cast<float>(Rand() % 10) * 0.225f;
  // The points have to be loaded before Idle places the body. Idle does its work here because the
  // state is still kNone.
  if (!animPosName.empty()) GetTxtDataLoader().LoadResource(animPosName.c_str(), this);
  Idle();
}

CharacterAnimator::~CharacterAnimator() {
  swimOutSound_.reset();
  swimInSound_.reset();
}

void CharacterAnimator::OnTxtLine(const char* key, const char* value) {
  const int point = PointFromKey(key);
  if (point < 0) return;
  ValueTokenizer tokens(value);
  points_[static_cast<size_t>(point)] =
      tokens.NextPointWithin(-Qel::DataLimit::kCoordinate, Qel::DataLimit::kCoordinate);
}

Qel::Point CharacterAnimator::GetPoint(int index) const {
  return index >= 0 && index < kPointCount ? points_[static_cast<size_t>(index)] : Qel::Point();
}

// With keepFrame the new sequence carries on at the frame the old one had reached; a negative
// frame counts as 0.
void CharacterAnimator::PlayBody(int sequence, bool keepFrame) {
  if (!body_) return;
  const int frame = keepFrame ? body_->GetCurrentFrame() : 0;
  body_->PlaySequence(sequence, frame < 0 ? 0 : frame);
}

// Takes a sequence number, which is also the index of its point. The current bob offset is added
// so that a change of sequence does not make a bobbing character jump, and body and head get the
// same position so the mouth stays on the face.
void CharacterAnimator::PlaceAt(int point) {
  const Qel::Point offset = GetPoint(point);
  const float x = baseX_ + static_cast<float>(offset.x);
  const float y = baseY_ + static_cast<float>(offset.y) + bobOffset_;
  if (body_) body_->SetPosition(x, y);
  if (head_) head_->SetPosition(x, y);
}

void CharacterAnimator::PostEvent(int code) {
  Qel::GetEventManager()->Post(GameEventCategory::kGame, code, Qel::ToEventData(static_cast<GenericObject*>(body_)));
}

std::unique_ptr<GameSound> CharacterAnimator::MakeSwimSound(const char* prefix) {
  const std::string name = std::string(prefix) + (body_ ? body_->GetName() : std::string());
  char resource[32];
  // Picks one of seven sounds; a random number of 9, for example, gives 9 % 7 + 1 = 3 and so
  // \"fish_move_3\".
  std::snprintf(resource, sizeof resource, "fish_move_%d", Rand() % 7 + 1);
  auto sound = std::make_unique<GameSound>(name, resource, SoundPause::kPausable, SoundStorage::kMemory);
  sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
  return sound;
}

void CharacterAnimator::StartTalking(LipSyncSound* sound, Mouth mouth) {
  if (!head_) return;
  // Has to be worked out before state_ changes. Only from idle or listening does the body keep its
  // frame; from other states talking starts at frame 0.
  const bool keep = state_ == CharacterState::kIdle || state_ == CharacterState::kListening;
  state_ = CharacterState::kTalking;
  subState_ = 0;
  mouth_ = mouth;
  talkingSound_ = sound;
  PlayBody(kTalkingSequence, keep);
  PlaceAt(kTalkingSequence);
  head_->Show();
  if (sound) {
    sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
    if (GamePaused()) sound->Pause();
  }
  if (body_) body_->Disable();
  head_->PlaySequence(0, 0);
}

void CharacterAnimator::StopTalking(AfterTalking after) {
  if (state_ != CharacterState::kTalking) return;
  if (talkingSound_ && (talkingSound_->IsPlaying() || talkingSound_->IsPaused())) talkingSound_->Stop();
  // Once this is cleared, a late finish report for the old sound no longer matches in
  // OnSoundFinished.
  talkingSound_ = nullptr;
  if (after == AfterTalking::kListen) {
    StartListening();
  } else {
    Idle();
  }
}

void CharacterAnimator::StartListening() {
  if (noListening_) return;
  const bool keep = state_ == CharacterState::kIdle || state_ == CharacterState::kListening;
  PlayBody(kListeningSequence, keep);
  PlaceAt(kListeningSequence);
  if (head_) head_->Hide();
  if (body_) body_->Disable();
  state_ = CharacterState::kListening;
  subState_ = 0;
}

void CharacterAnimator::Idle() {
  // A character that is already idle is left alone, so repeated calls do not cut off a blink or a
  // bored look.
  if (state_ == CharacterState::kIdle) return;
  const bool keep = state_ == CharacterState::kTalking || state_ == CharacterState::kListening;
  PlayBody(kIdleSequence, keep);
  PlaceAt(kIdleSequence);
  if (head_) head_->Hide();
  // Undoes the Disable of talking, listening and specials.
  if (body_) body_->Enable();
  state_ = CharacterState::kIdle;
  subState_ = 0;
}

void CharacterAnimator::PlaySpecial(SpecialSequence sequence, int dx, int dy) {
  if (body_) {
    body_->PlaySequence(sequence.Number(), 0);
    // A special is placed by the caller's offset and not by a point of the file, but it still
    // includes the bob offset.
    body_->SetPosition(baseX_ + static_cast<float>(dx), baseY_ + bobOffset_ + static_cast<float>(dy));
    body_->Disable();
  }
  if (head_) head_->Hide();
  state_ = CharacterState::kSpecial;
  subState_ = 0;
}

void CharacterAnimator::SwimIn(int direction) {
  if (direction < 0 || direction > 7) direction = 0;
  // The head is left as it is: a talking character keeps its last mouth over
  // the swim until it arrives and goes idle.
  PlayBody(kSwimInSequence + direction, false);
  PlaceAt(kSwimInSequence + direction);
  state_ = CharacterState::kSwimmingIn;
  subState_ = 1;
  // OnSequenceEnd closes this scripted sequence when the swim is over.
  if (IDialogueRoom* room = CurrentRoom()) room->BeginScriptedSequence();
  // Both sounds carry the same name, so the old one is destroyed before the new one is made.
  swimInSound_.reset();
  swimInSound_ = MakeSwimSound("swimIn");
}

void CharacterAnimator::SwimOut(ExitLink* exit, SwimOutStart start) {
  // Kept until the swim ends: it gives the direction now and the target node then.
  exit_ = exit;
  if (IDialogueRoom* room = CurrentRoom()) room->BeginScriptedSequence();
  state_ = CharacterState::kSwimmingOut;
  if (start == SwimOutStart::kAfterSequence && body_ && body_->IsSequencePlaying()) {
    // Sub-state 2 waits for the running sequence; its end or its next loop calls BeginSwimOutMove,
    // which sets sub-state 3.
    subState_ = 2;
    return;
  }
  BeginSwimOutMove();
}

void CharacterAnimator::BeginSwimOutMove() {
  // Without an exit, or with a direction outside 0 to 7, the character leaves by direction 0.
  const int direction = exit_ && exit_->direction >= 0 && exit_->direction <= 7 ? exit_->direction : 0;
  // As with the swim-in, the head is left as it is (rooms end a dialogue
  // before their characters leave).
  PlayBody(kSwimOutSequence + direction, false);
  PlaceAt(kSwimOutSequence + direction);
  subState_ = 3;
  swimOutSound_.reset();
  swimOutSound_ = MakeSwimSound("swimOut");
}

void CharacterAnimator::SetBasePosition(float x, float y) {
  baseX_ = x;
  baseY_ = y;
}

void CharacterAnimator::OnSequenceEnd(GenericObject* object) {
  if (!body_ || object != body_) return;
  switch (state_) {
    case CharacterState::kSwimmingIn:
      // Going idle comes first, so the state is already settled when the arrival is posted.
      Idle();
      if (IDialogueRoom* room = CurrentRoom()) room->EndScriptedSequence();
      PostEvent(GameEvent::kCharacterArrived);
      break;
    case CharacterState::kSwimmingOut: {
      // The sequence that ended was the one being waited for, so the swim itself only starts now.
      if (subState_ == 2) {
        BeginSwimOutMove();
        break;
      }
      if (IDialogueRoom* room = CurrentRoom()) room->EndScriptedSequence();
      INodeSwitch& nodes = GetNodeSwitch();
      // The room being left is recorded before the change is requested, while its id is still the
      // current one. Without an exit the scripted sequence ends but no node is requested.
      GetProgressState().RecordCameFrom(CameFrom::kOceanOrTankThread, nodes.GetCurrentId());
      if (exit_) nodes.RequestNode(exit_->targetNode);
      break;
    }
    case CharacterState::kSpecial:
      // The body can be used again, but the state stays kSpecial until another call changes it.
      body_->Enable();
      PostEvent(GameEvent::kSpecialSequenceEnded);
      break;
    default:
      break;
  }
}

void CharacterAnimator::OnSequenceLoop(GenericObject* object) {
  if (!body_ || object != body_) return;
  switch (state_) {
    case CharacterState::kIdle: {
      // At each loop a remainder of 0 to 2 blinks, 3 looks bored and 4 to 9 lets the running
      // sequence go on. The state stays kIdle throughout.
      const int r = Rand() % 10;
      if (r <= 2) {
        PlaceAt(kBlinkSequence);
        body_->PlaySequence(kBlinkSequence, 0);
      } else if (r == 3) {
        PlaceAt(kBoredSequence);
        body_->PlaySequence(kBoredSequence, 0);
      }
      break;
    }
    case CharacterState::kSwimmingOut:
      BeginSwimOutMove();
      break;
    case CharacterState::kSpecial:
      PostEvent(GameEvent::kSpecialSequenceLooped);
      break;
    default:
      break;
  }
}

void CharacterAnimator::OnSoundFinished(GameSound* sound) {
  // Other sounds may finish while the character talks; only the end of its own line stops it.
  if (state_ == CharacterState::kTalking && sound && sound == talkingSound_) StopTalking(AfterTalking::kIdle);
}

void CharacterAnimator::Update() {
  if (state_ == CharacterState::kTalking && head_ && talkingSound_) {
    int code = talkingSound_->GetMouthShape();
    const Qel::Sprite* sprite = head_->GetSprite();
    const int sequences = sprite ? sprite->GetAnimationCount() : 0;
    // The alternative mouths lie 31 sequences above the normal ones and are used only if the head
    // has them: shape 5 becomes 36 with 62 sequences, but stays 5 with 31. A shape beyond the last
    // sequence falls back to 0 below.
    if (mouth_ == Mouth::kAlt && code + kAltMouthOffset < sequences) code += kAltMouthOffset;
    // The mouth is played again every frame, so each shape stays on its
    // first frame for as long as the track shows it.
    head_->PlaySequence(code < sequences ? code : 0, 0);
  }
  if (!bobbing_) return;
  const int now = GetGameClock()->GetTime();
  // The bob moves at most one step per 100 ms of game time, however often Update runs.
  if (now <= nextBobTime_) return;
  nextBobTime_ = now + 100;
  const float old = bobOffset_;
  // The cast drops the fraction, so any offset between -1 and 1 counts as settled: 0.9 does, 1.4
  // does not. In states other than idle, talking and listening the bob runs on until it is settled
  // and then holds.
  const bool settled = static_cast<int>(old) == 0;
  if (settled && state_ != CharacterState::kIdle && state_ != CharacterState::kTalking &&
      state_ != CharacterState::kListening) {
    return;
  }
  bobOffset_ = old + bobStep_;
  // The step turns round at or past 2.25 either way. It is 1.0 until the first turn and 0.5 after
  // it: from 0.9 the offset goes to 1.9 and 2.9, then back through 2.4 and 1.9.
  if (bobOffset_ <= -2.25f) {
    bobStep_ = 0.5f;
  } else if (bobOffset_ >= 2.25f) {
    bobStep_ = -0.5f;
  }
  // Only the change is added, because the positions already contain the old offset.
  const float dy = bobOffset_ - old;
  if (body_) body_->SetPosition(body_->GetX(), body_->GetY() + dy);
  if (head_) head_->SetPosition(head_->GetX(), head_->GetY() + dy);
}
