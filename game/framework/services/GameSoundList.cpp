/*
 * Owns a node's sounds and hands out raw pointers to them. These stay valid while the vector
 * grows, but not after Remove or DeleteAll has deleted the sound.
 */
#include "game/framework/services/GameSoundList.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/services/StopAllSoundChannels.h"

GameSoundList::~GameSoundList() { DeleteAll(); }

GameSound* GameSoundList::Add(std::unique_ptr<GameSound> sound) {
  if (!sound) return nullptr;
  sounds_.push_back(std::move(sound));
  return sounds_.back().get();
}

// Of two sounds with the same name, the one added first is found.
GameSound* GameSoundList::FindByName(const std::string& name) const {
  for (const auto& sound : sounds_) {
    if (Qel::EqualsNoCase(sound->GetName(), name)) return sound.get();
  }
  return nullptr;
}

bool GameSoundList::Remove(GameSound* sound) {
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->get() != sound) continue;
    // Out of the list first: the sound's end may post events that look it up.
    std::unique_ptr<GameSound> owned = std::move(*it);
    sounds_.erase(it);
    owned.reset();
    // The erase has invalidated the iterator, so the loop must end here.
    return true;
  }
  return false;
}

void GameSoundList::DeleteAll() {
  StopAllSoundChannels();
  std::vector<std::unique_ptr<GameSound>> doomed;
  // Swapped out first, so the list is already empty while the destructors run.
  doomed.swap(sounds_);
  doomed.clear();
}

void GameSoundList::PauseAll() {
  for (const auto& sound : sounds_) sound->Pause();
}

void GameSoundList::ResumeAll() {
  for (const auto& sound : sounds_) sound->Resume();
}
