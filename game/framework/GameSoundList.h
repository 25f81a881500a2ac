#pragma once
// The sounds of a node, owned, found by name.

#include <memory>
#include <string>
#include <vector>

#include "GameSound.h"

class GameSoundList {
 public:
  ~GameSoundList();
  GameSound* Add(std::unique_ptr<GameSound> sound);
  // Names compared without regard to case; null when none.
  GameSound* FindByName(const std::string& name) const;
  // Removes and deletes the sound; false when it is not in the list.
  bool Remove(GameSound* sound);
  void PauseAll();
  void ResumeAll();
  void StopAll();
  size_t GetCount() const { return sounds_.size(); }

 private:
  std::vector<std::unique_ptr<GameSound>> sounds_;
};
