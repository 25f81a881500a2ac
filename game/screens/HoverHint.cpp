/*
 * Keeps one spoken hint going at a time: cue_ is nonzero while it plays, and lastFinished_ holds
 * back a repeat.
 */
#include "game/screens/HoverHint.h"

#include <string>

#include "game/framework/nodes/GameNode.h"
#include "game/framework/services/CCSound.h"

void HoverHint::Play(GameNode& node, int cue) {
  const std::string number = std::to_string(cue);
  CCSound* line = node.GetCaptionedSound(number, "ZORB_" + number, cue);
  sound_ = line;
  cue_ = line ? cue : 0;
  if (line) line->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void HoverHint::Update(GameNode& node, int hovered, int uncut) {
  if (hovered == 0) {
    lastFinished_ = 0;
  } else if (cue_ != uncut && hovered != cue_ && hovered != lastFinished_) {
    if (sound_) sound_->Stop();
    Play(node, hovered);
  }
}

void HoverHint::OnSoundFinished(GameSound* sound) {
  if (sound && sound == sound_) {
    lastFinished_ = cue_;
    cue_ = 0;
  }
}

void HoverHint::Stop() {
  if (sound_) sound_->Stop();
  cue_ = 0;
}

void HoverHint::Forget() {
  sound_ = nullptr;
  cue_ = 0;
  lastFinished_ = 0;
}
