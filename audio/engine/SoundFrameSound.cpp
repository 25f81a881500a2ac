/*
 * Plays sprite frame sounds through the sound manager and supplies the factory that builds an
 * unstreamed sound for each requested name; without a manager Play does nothing.
 */
#include "audio/engine/SoundFrameSound.h"

#include <memory>

#include "audio/engine/SoundManager.h"

namespace Qel {

void SoundFrameSound::Play() {
  if (!sound_) return;
  if (SoundManager* manager = GetSoundManager()) manager->PlaySound(sound_, false);
}

void SoundFrameSound::Install() {
  SetFrameSoundFactory([](const std::string& name) -> FrameSoundPtr {
    return std::make_shared<SoundFrameSound>(std::make_shared<Sound>(name, false, -1));
  });
}

void SoundFrameSound::Uninstall() { SetFrameSoundFactory(nullptr); }

}  // namespace Qel
