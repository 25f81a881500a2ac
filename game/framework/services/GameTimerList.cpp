/*
 * Keeps a node's timers and polls them against a single reading of the game clock, so one pass
 * uses the same time throughout.
 */
#include "game/framework/services/GameTimerList.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/shell/GameClock.h"

GameTimer* GameTimerList::Add(const std::string& name, int intervalMs) {
  timers_.push_back(std::make_unique<GameTimer>(name, intervalMs));
  return timers_.back().get();
}

GameTimer* GameTimerList::FindByName(const std::string& name) const {
  for (const auto& timer : timers_) {
    if (Qel::EqualsNoCase(timer->GetName(), name)) return timer.get();
  }
  return nullptr;
}

void GameTimerList::PollAll() {
  const int now = GetGameClock()->GetTime();
  // By index: handlers may add timers (the vector may grow and move).
  const size_t count = timers_.size();
  // The second bound covers a list that shrinks during the pass: if it is emptied at i = 1, the
  // loop stops at i = 2.
  for (size_t i = 0; i < count && i < timers_.size(); ++i) timers_[i]->Poll(now);
}

void GameTimerList::DeleteAll() { timers_.clear(); }
