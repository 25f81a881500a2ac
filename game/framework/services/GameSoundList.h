#pragma once
// The sounds of a node, owned, found by name. The list's end stops every
// sound channel but music's and deletes its sounds.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/services/GameSound.h"

class GameSoundList {
 public:
  GameSoundList() = default;
  ~GameSoundList();
  GameSoundList(const GameSoundList&) = delete;
  GameSoundList& operator=(const GameSoundList&) = delete;

  GameSound* Add(std::unique_ptr<GameSound> sound);
  // Names compared without regard to case; null when none.
  GameSound* FindByName(const std::string& name) const;
  // Removes and deletes the sound; false when it is not in the list.
  bool Remove(GameSound* sound);
  // Stops every channel but music's, then deletes every sound.
  void DeleteAll();
  void PauseAll();
  void ResumeAll();
  size_t GetCount() const { return sounds_.size(); }

 private:
  std::vector<std::unique_ptr<GameSound>> sounds_;
};
