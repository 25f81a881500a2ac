#pragma once
// Plays a room's queued dialogue lines one after another as lip-synced,
// captioned voice lines: the speaker talks, the other idle characters listen,
// and when the last line ends (or the dialogue is stopped with the event) the
// room hears the game event DialogueFinished.
//
// A line whose speaker cannot talk (an empty slot, or a character without a
// head) is still heard: its voice and caption play without a talking
// character, and the dialogue goes on when it ends.

#include <array>
#include <vector>

#include "game/framework/dialogue/DialogueControl.h"
#include "game/framework/dialogue/DialogueEnd.h"
#include "game/framework/dialogue/DialogueLine.h"
#include "game/framework/dialogue/Mouth.h"

class CharacterAnimator;
class GameSound;
class IDialogueRoom;
class LipSyncSound;

class DialoguePlayer {
 public:
  static constexpr int kSlotCount = 8;

  explicit DialoguePlayer(IDialogueRoom* owner) : owner_(owner) {}

  void SetAnimator(int index, CharacterAnimator* animator);
  // Appends a copy of the line (the resource name is cut to 31 characters).
  void Queue(const DialogueLine& line);
  void ClearQueue() { queue_.clear(); }
  // Plays the queue from its first line; a scripted dialogue shows the wait
  // cursor, and the room takes no input, while it plays.
  void Start(Mouth mouth, DialogueControl control);
  void PlayNext();
  // True when the sound was the current line's (the next line then plays).
  bool OnSoundFinished(GameSound* sound);
  void Stop(DialogueEnd end);

  bool IsPlaying() const { return playing_; }
  size_t GetQueueLength() const { return queue_.size(); }
  const std::vector<DialogueLine>& GetQueue() const { return queue_; }
  int GetNextIndex() const { return nextIndex_; }
  int GetSpeaker() const { return speaker_; }
  LipSyncSound* GetCurrentSound() const { return currentSound_; }
  CharacterAnimator* GetAnimator(int index) const;

 private:
  IDialogueRoom* owner_;
  std::vector<DialogueLine> queue_;
  Mouth mouth_ = Mouth::kNormal;
  std::array<CharacterAnimator*, kSlotCount> animators_{};
  int nextIndex_ = 0;
  int speaker_ = -1;
  LipSyncSound* currentSound_ = nullptr;
  bool playing_ = false;
};
