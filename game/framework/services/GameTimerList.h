#pragma once
// The timers of a node, owned, in the order they were added.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/services/GameTimer.h"

class GameTimerList {
 public:
  GameTimer* Add(const std::string& name, int intervalMs);
  GameTimer* FindByName(const std::string& name) const;
  // Polls every timer in insertion order against the game clock's time. A
  // timer added by a handler during the poll waits for the next poll.
  void PollAll();
  void DeleteAll();
  size_t GetCount() const { return timers_.size(); }

 private:
  std::vector<std::unique_ptr<GameTimer>> timers_;
};
