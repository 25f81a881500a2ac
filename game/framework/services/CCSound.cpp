/*
 * Pairs the start and stop of a sound with its caption, after the base class has acted on the
 * sound.
 */
#include "game/framework/services/CCSound.h"

#include "game/framework/services/ICaptions.h"

CCSound::CCSound(const std::string& name, const std::string& resourceName, ICaptions* captions, int captionId,
                 SoundPause pause, SoundStorage storage)
    : GameSound(name, resourceName, pause, storage), captionId_(captionId), captions_(captions) {}

bool CCSound::Play(SoundLoop loop, SoundStart start) {
  const bool started = GameSound::Play(loop, start);
  // A call that leaves an already playing sound running still shows the caption anew for the full
  // length.
  if (captions_) captions_->Show(captionId_, GetSound()->GetLengthMs());
  return started;
}

void CCSound::Stop() {
  GameSound::Stop();
  if (captions_) captions_->Stop();
}
