/*
 * Keeps one flag under a mutex with a condition variable, so several sets before a test or wait
 * count as one.
 */
#include "platform/sound/SoundEvent.h"

#include <chrono>

namespace Platform {

void SoundEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  signalled_.notify_one();
}

bool SoundEvent::Test() {
  std::lock_guard lock(mutex_);
  bool was = set_;
  set_ = false;
  return was;
}

bool SoundEvent::Wait(int milliseconds) {
  std::unique_lock lock(mutex_);
  // The predicate catches a flag set before the wait and ignores spurious wakeups.
  if (!signalled_.wait_for(lock, std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds),
                           [this] { return set_; })) {
    return false;
  }
  set_ = false;
  return true;
}

}  // namespace Platform
