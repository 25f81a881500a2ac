#pragma once
// Plays a sound when its frame is reached.

#include "QelSDK/src/sprite/FrameEvent.h"
#include "QelSDK/src/sprite/FrameSound.h"

namespace Qel {

class FrameSoundEvent : public FrameEvent {
 public:
  explicit FrameSoundEvent(FrameSoundPtr sound) : sound_(std::move(sound)) {}

  // Plays the sound when there is one; false.
  bool Fire(int frameStart, int frameDuration, int time) override;

  const FrameSoundPtr& GetSound() const { return sound_; }

 private:
  FrameSoundPtr sound_;
};

}  // namespace Qel
