/*
 * Owns a node's sounds; the pointer Add returns stays good until Remove or the list's end deletes
 * the sound.
 */
#include "GameSoundList.h"

#include <strings.h>

// Stops the sounds while they still exist; the vector deletes them afterwards.
GameSoundList::~GameSoundList() { StopAll(); }

GameSound* GameSoundList::Add(std::unique_ptr<GameSound> sound) {
  if (!sound) return nullptr;
  sounds_.push_back(std::move(sound));
  return sounds_.back().get();
}

GameSound* GameSoundList::FindByName(const std::string& name) const {
  for (const auto& sound : sounds_) {
    if (strcasecmp(sound->GetName().c_str(), name.c_str()) == 0) return sound.get();
  }
  return nullptr;
}

bool GameSoundList::Remove(GameSound* sound) {
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->get() != sound) continue;
    sounds_.erase(it);
    return true;
  }
  return false;
}

void GameSoundList::PauseAll() {
  for (const auto& sound : sounds_) {
    if (sound->IsPausable()) sound->Pause();
  }
}

void GameSoundList::ResumeAll() {
  // Resume goes to every sound, including those PauseAll passed over as not pausable.
  for (const auto& sound : sounds_) sound->Resume();
}

void GameSoundList::StopAll() {
  for (const auto& sound : sounds_) sound->Stop();
}
