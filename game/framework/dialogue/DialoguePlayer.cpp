/*
 * Steps through a queue of voice lines, driven by the end of each sound: Start plays the first
 * line, OnSoundFinished releases it and calls PlayNext, and running out of lines calls Stop, which
 * posts the finishing event. The room supplies and releases the sounds, while the animators here
 * are only borrowed pointers. The flag playing_ guards the chain, so a late PlayNext after a stop
 * does nothing.
 */
#include "game/framework/dialogue/DialoguePlayer.h"

#include <cstdio>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/dialogue/IDialogueRoom.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"

void DialoguePlayer::SetAnimator(int index, CharacterAnimator* animator) {
  if (index >= 0 && index < kSlotCount) animators_[static_cast<size_t>(index)] = animator;
}

CharacterAnimator* DialoguePlayer::GetAnimator(int index) const {
  return index >= 0 && index < kSlotCount ? animators_[static_cast<size_t>(index)] : nullptr;
}

void DialoguePlayer::Queue(const DialogueLine& line) {
  DialogueLine copy = line;
  if (copy.speechResource.size() > 31) copy.speechResource.resize(31);
  queue_.push_back(std::move(copy));
}

void DialoguePlayer::Start(Mouth mouth, DialogueControl control) {
  nextIndex_ = 0;
  mouth_ = mouth;
  playing_ = true;
  // The scripted sequence begins before the first line, so that a dialogue
  // that ends at once (an empty queue) also ends it again.
  if (control == DialogueControl::kScripted && owner_) owner_->BeginScriptedSequence();
  PlayNext();
}

void DialoguePlayer::PlayNext() {
  if (!playing_) return;
  if (nextIndex_ >= static_cast<int>(queue_.size())) {
    Stop(DialogueEnd::kPosted);
    return;
  }
  // A copy, so the line stays valid even if a call below leads to Stop, which clears the queue.
  const DialogueLine line = queue_[static_cast<size_t>(nextIndex_)];
  ++nextIndex_;
  speaker_ = line.characterIndex;
  char name[16];
  std::snprintf(name, sizeof name, "%d", line.cue);
  currentSound_ =
      owner_ ? owner_->GetLipSyncSound(name, line.speechResource, line.cue, SoundStorage::kMemory) : nullptr;
  CharacterAnimator* speaker = GetAnimator(line.characterIndex);
  if (speaker && speaker->GetHead()) {
    if (owner_) owner_->CharacterTalk(line.characterIndex, currentSound_, mouth_);
  } else if (currentSound_) {
    Qel::DebugLog("WARN: dialogue line %d: character %d cannot talk; the line plays without it\n", line.cue,
                  line.characterIndex);
    currentSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    // A voice started while the game is paused has to wait with it.
    if (GetApp() && GetApp()->IsPaused()) currentSound_->Pause();
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    CharacterAnimator* other = animators_[static_cast<size_t>(slot)];
    // Only idle characters are switched to listening; one busy with another animation keeps it.
    if (slot != line.characterIndex && other && other->GetState() == CharacterState::kIdle) other->StartListening();
  }
  if (!currentSound_) {
    // Nothing to wait for (no node to make the sound).
    PlayNext();
  }
}

bool DialoguePlayer::OnSoundFinished(GameSound* sound) {
  if (!sound || sound != currentSound_) return false;
  if (CharacterAnimator* speaker = GetAnimator(speaker_)) speaker->OnSoundFinished(sound);
  // The animator is told first because ReleaseSound may delete the sound. The pointer is then
  // cleared before PlayNext, whose Stop at the queue's end would otherwise touch it.
  if (owner_) owner_->ReleaseSound(sound);
  currentSound_ = nullptr;
  PlayNext();
  return true;
}

void DialoguePlayer::Stop(DialogueEnd end) {
  // Lines queued but not started are dropped too, without an event.
  nextIndex_ = 0;
  queue_.clear();
  if (!playing_) return;
  // Cleared before the calls below, so that a nested Stop or PlayNext returns early.
  playing_ = false;
  if (currentSound_) {
    CharacterAnimator* speaker = GetAnimator(speaker_);
    if (speaker && speaker->GetState() == CharacterState::kTalking) {
      speaker->StopTalking(AfterTalking::kIdle);
    } else {
      currentSound_->Stop();
    }
    currentSound_ = nullptr;
  }
  for (CharacterAnimator* animator : animators_) {
    if (animator && animator->GetState() == CharacterState::kListening) animator->Idle();
  }
  // Also reached by dialogues started with kPlayer, for which no sequence was begun here.
  if (owner_) owner_->EndScriptedSequence();
  if (end == DialogueEnd::kPosted)
    Qel::GetEventManager()->Post(GameEventCategory::kGame, GameEvent::kDialogueFinished, 0);
}
