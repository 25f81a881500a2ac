/*
 * Owns the two clocks, each made on first use; asking for the game clock also makes the
 * application clock it runs on.
 */
#include "game/framework/shell/GameClock.h"

#include <memory>

#include "game/framework/shell/ApplicationClock.h"

namespace {

std::unique_ptr<ApplicationClock>& ApplicationClockSlot() {
  static std::unique_ptr<ApplicationClock> clock;
  return clock;
}

std::unique_ptr<GameClock>& GameClockSlot() {
  static std::unique_ptr<GameClock> clock;
  return clock;
}

}  // namespace

ApplicationClock* GetApplicationClock() {
  auto& slot = ApplicationClockSlot();
  if (!slot) slot = std::make_unique<ApplicationClock>();
  return slot.get();
}

GameClock* GetGameClock() {
  auto& slot = GameClockSlot();
  if (!slot) slot = std::make_unique<GameClock>(GetApplicationClock());
  return slot.get();
}

void ResetGameClocks() {
  // The game clock goes first because it was built on a pointer to the application clock. Pointers
  // fetched earlier are invalid afterwards.
  GameClockSlot().reset();
  ApplicationClockSlot().reset();
}
