/*
 * A one-shot countdown that needs polling: Start computes the fire time, and Poll posts the event
 * once the time passed in has reached it.
 */
#include "game/framework/services/GameTimer.h"

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"

GameTimer::GameTimer(const std::string& name, int intervalMs)
    : name_(name.substr(0, kMaxNameLength)), interval_(intervalMs) {}

void GameTimer::Start(int intervalMs) {
  // Zero keeps the stored interval: made with 500 and started with 0 at time 2000, the timer fires
  // at 2500.
  if (intervalMs != 0) interval_ = intervalMs;
  running_ = true;
  fireTime_ = Qel::TimeSum(GetGameClock()->GetTime(), interval_);
}

bool GameTimer::Stop(TimerStop stop) {
  if (!running_) return false;
  running_ = false;
  if (stop == TimerStop::kFire) Fire();
  return true;
}

bool GameTimer::Poll(int now) {
  if (!running_ || Qel::TimeDiff(now, fireTime_) < 0) return false;
  // Cleared before posting, so a restart made during the post is not undone.
  running_ = false;
  Fire();
  return true;
}

void GameTimer::Fire() {
  Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kTimerFired, Qel::ToEventData(this));
}
