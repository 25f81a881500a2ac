#pragma once
// An auto-reset event: set by the mixer when playback passes a notification
// position, tested or awaited by the game. A successful test or wait resets it.

#include <condition_variable>
#include <mutex>

namespace Platform {

class SoundEvent {
 public:
  void Set();
  // True (and reset) when signalled; never waits.
  bool Test();
  // Waits up to `milliseconds`; true (and reset) when signalled.
  bool Wait(int milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable signalled_;
  bool set_ = false;
};

}  // namespace Platform
