#include "game/framework/services/CCSound.h"

#include "game/framework/dialogue/ClosedCaption.h"

CCSound::CCSound(const std::string& name, const std::string& resourceName, ClosedCaption* captions, int captionId,
                 bool pausable, bool streamed)
    : GameSound(name, resourceName, pausable, streamed), captionId_(captionId), captions_(captions) {}

bool CCSound::Play(bool loop, bool restart) {
  const bool started = GameSound::Play(loop, restart);
  if (captions_) captions_->Show(captionId_, GetSound()->GetLengthMs());
  return started;
}

void CCSound::Stop() {
  GameSound::Stop();
  if (captions_) captions_->Stop();
}
