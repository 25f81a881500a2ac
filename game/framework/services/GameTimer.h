#pragma once
// A node's one-shot timer on game time: started with an interval, it posts the
// object event "timer fired" (data: the timer) once when polled at or after its
// fire time.

#include <string>

#include "game/framework/services/TimerStop.h"

class GameTimer {
 public:
  static constexpr size_t kMaxNameLength = 31;

  // The name is cut to 31 characters.
  GameTimer(const std::string& name, int intervalMs);

  // A non-zero interval replaces the stored one; fires interval ms from now.
  void Start(int intervalMs = 0);
  // False when not running; otherwise stops it and, when it is to fire, posts at
  // once.
  bool Stop(TimerStop stop);
  // Posts and stops when running and `now` has reached the fire time.
  bool Poll(int now);

  const std::string& GetName() const { return name_; }
  bool IsRunning() const { return running_; }
  int GetInterval() const { return interval_; }
  int GetFireTime() const { return fireTime_; }

 private:
  void Fire();

  std::string name_;
  bool running_ = false;
  int interval_;
  int fireTime_ = 0;
};
