/*
 * Forwards playback to one engine sound made in the constructor. Starting goes through the sound
 * manager, while stopping, pausing and volume act on the engine sound directly.
 */
#include "game/framework/services/GameSound.h"

#include "audio/engine/SoundManager.h"

// sound_ is built from streamed_, so streamed_ must stay declared before it in the class.
GameSound::GameSound(const std::string& name, const std::string& resourceName, SoundPause pause, SoundStorage storage)
    : name_(name),
      resource_(resourceName),
      pausable_(pause == SoundPause::kPausable),
      streamed_(storage == SoundStorage::kStreamed),
      sound_(std::make_shared<Qel::Sound>(resourceName, streamed_, -1)) {
  sound_->name = name;
}

GameSound::~GameSound() {
  // The pointer is shared, so dropping it alone need not end a sound that another holder keeps.
  sound_->Stop();
  sound_.reset();
}

bool GameSound::Play(SoundLoop loop, SoundStart start) {
  sound_->SetLooping(loop == SoundLoop::kLoop);
  Qel::SoundManager* manager = Qel::GetSoundManager();
  // Without a sound manager the result is false, though the looping flag is already set.
  return manager && manager->PlaySound(sound_, start == SoundStart::kRestart);
}

void GameSound::Stop() { sound_->Stop(); }

void GameSound::Pause() {
  if (pausable_ && !sound_->IsPaused() && sound_->IsPlaying()) sound_->Pause();
}

void GameSound::Resume() {
  if (sound_->IsPaused()) sound_->Resume();
}

bool GameSound::IsPlaying() const { return sound_->IsPlaying(); }

bool GameSound::IsPaused() const { return sound_->IsPaused(); }

bool GameSound::IsLoaded() const { return sound_->sound != nullptr && sound_->nameHash != 0; }

void GameSound::SetVolume(float volume) { sound_->SetVolume(volume); }
