/*
 * Pins the calling thread to one processor and raises its priority in the constructor, then undoes
 * in the destructor what the flags say succeeded. The constructor and destructor must run on the
 * same thread, since the calls act on thread 0, the caller.
 */
#include "platform/machine/TimeCriticalScope.h"

#include <sched.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace Platform {

static_assert(sizeof(cpu_set_t) <= 128, "the saved processor mask must hold a cpu_set_t");

TimeCriticalScope::TimeCriticalScope() {
  // One processor: the first one the thread may run on.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &allowed)) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      if (sched_setaffinity(0, sizeof one, &one) == 0) {
        // The old mask is kept once pinning has worked, so pinned_ also means affinity_ is valid.
        std::memcpy(affinity_, &allowed, sizeof allowed);
        pinned_ = true;
      }
      break;
    }
  }

  // Real-time scheduling where allowed, else the best nice value allowed.
  sched_param current{};
  policy_ = sched_getscheduler(0);
  if (policy_ >= 0 && sched_getparam(0, &current) == 0) {
    priority_ = current.sched_priority;
    sched_param realtime{};
    realtime.sched_priority = sched_get_priority_max(SCHED_FIFO);
    raisedPolicy_ = realtime.sched_priority >= 0 && sched_setscheduler(0, SCHED_FIFO, &realtime) == 0;
  }
  if (!raisedPolicy_) {
    // getpriority can rightly return -1, so errno alone tells a failure.
    errno = 0;
    nice_ = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) {
      // From nice 0 this tries -20, -15, -10 and -5, stopping at the first accepted and never
      // reaching the current value.
      for (int wanted = -20; wanted < nice_ && !raisedNice_; wanted += 5) {
        raisedNice_ = setpriority(PRIO_PROCESS, 0, wanted) == 0;
      }
    }
  }
}

TimeCriticalScope::~TimeCriticalScope() {
  if (raisedPolicy_) {
    sched_param previous{};
    previous.sched_priority = priority_;
    sched_setscheduler(0, policy_, &previous);
  }
  if (raisedNice_) setpriority(PRIO_PROCESS, 0, nice_);
  if (pinned_) {
    cpu_set_t previous;
    std::memcpy(&previous, affinity_, sizeof previous);
    sched_setaffinity(0, sizeof previous, &previous);
  }
}

}  // namespace Platform
