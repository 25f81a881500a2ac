/*
 * Moves load requests from the callers' incoming queues through the working queues to LoadNow. All
 * the queues share one mutex, held only while they are touched; the loads run after it is
 * released, under the loader lock.
 */
#include "audio/core/LoadQueue.h"

#include <algorithm>

#include "audio/core/MessageLog.h"

namespace Audio {

namespace {

// The loader's warning for a failed load, by kind.
constexpr std::array<const char*, LoadQueue::kKindCount> kLoadFailed = {
    "WARNING! Unable to load sound!",
    "WARNING! Unable to load 3D sound!",
    "WARNING! Unable to load segment!",
};

}  // namespace

void LoadQueue::Request(LoadRequest* request, Kind kind) {
  {
    std::lock_guard queue(mutex_);
    queues_[kind].incoming.push_back(request);
  }
  // The wake call comes after the queue lock is released, so a wake function that needs that lock
  // cannot block on its own caller.
  if (wake_) wake_();
}

void LoadQueue::Withdraw(LoadRequest* request, Kind kind) {
  std::lock_guard queue(mutex_);
  std::erase(queues_[kind].incoming, request);
  std::erase(queues_[kind].working, request);
}

void LoadQueue::LoadRequested() {
  {
    std::lock_guard queue(mutex_);
    for (Queues& queues : queues_) {
      queues.working.insert(queues.working.end(), queues.incoming.begin(), queues.incoming.end());
      queues.incoming.clear();
    }
  }
  std::lock_guard loader(loaderLock_);
  for (;;) {
    // With two sounds and one segment waiting, the first pass loads a sound and then the segment,
    // the second pass the other sound.
    std::array<LoadRequest*, kKindCount> taken{};
    {
      std::lock_guard queue(mutex_);
      if (std::all_of(queues_.begin(), queues_.end(), [](const Queues& q) { return q.working.empty(); })) break;
      for (size_t kind = 0; kind < kKindCount; ++kind) {
        if (queues_[kind].working.empty()) continue;
        taken[kind] = queues_[kind].working.front();
        queues_[kind].working.pop_front();
      }
    }
    for (size_t kind = 0; kind < kKindCount; ++kind) {
      if (taken[kind] && !taken[kind]->LoadNow()) Log("%s", kLoadFailed[kind]);
    }
  }
}

void LoadQueue::Clear() {
  std::lock_guard queue(mutex_);
  for (Queues& queues : queues_) {
    queues.incoming.clear();
    queues.working.clear();
  }
}

}  // namespace Audio
