#pragma once
// Runs the calling thread at the highest priority it may have, on one processor,
// for the life of the object (a short clock measurement); everything is restored
// on destruction. Steps the system refuses (real-time scheduling needs the
// privilege for it) are skipped: the measurement then runs as it is.

namespace Platform {

class TimeCriticalScope {
 public:
  TimeCriticalScope();
  ~TimeCriticalScope();
  TimeCriticalScope(const TimeCriticalScope&) = delete;
  TimeCriticalScope& operator=(const TimeCriticalScope&) = delete;

  bool RaisedPriority() const { return raisedPolicy_ || raisedNice_; }
  bool PinnedToOneProcessor() const { return pinned_; }

 private:
  bool raisedPolicy_ = false;
  bool raisedNice_ = false;
  bool pinned_ = false;
  int policy_ = 0;
  int priority_ = 0;
  int nice_ = 0;
  unsigned char affinity_[128] = {};  // the thread's processor mask before pinning
};

}  // namespace Platform
