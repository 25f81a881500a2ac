#pragma once
// The sounds that sprite frames play: an engine sound loaded whole by name on
// any channel, played through the sound manager without restarting it when it
// is still playing. Install() makes every sprite built afterwards use them;
// the sound start-up calls it, and the sounds must be released (with their
// sprites) before sound shuts down.

#include "QelSDK/src/sprite/FrameSound.h"
#include "audio/engine/Sound.h"

namespace Qel {

class SoundFrameSound : public FrameSound {
 public:
  explicit SoundFrameSound(SoundPtr sound) : sound_(std::move(sound)) {}

  void Play() override;
  const SoundPtr& GetSound() const { return sound_; }

  // Installs the frame-sound factory of the sprite readers; Uninstall removes it.
  static void Install();
  static void Uninstall();

 private:
  SoundPtr sound_;
};

}  // namespace Qel
