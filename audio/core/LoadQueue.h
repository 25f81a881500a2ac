#pragma once
// The loader thread's queues: for each kind of object an incoming queue, which
// callers fill, and a working queue, which the loader thread drains. The
// loader takes every incoming request at once, then loads one request of each
// kind per pass, in the order of the kinds below, until nothing is left.
//
// The queue lock is never held while taking another lock; the loads run under
// the loader lock.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "audio/core/LoadRequest.h"

namespace Audio {

class LoadQueue {
 public:
  // The kinds of objects loaded asynchronously, in the loader's order.
  enum Kind : size_t { kSound, kSound3D, kSegment, kKindCount };

  explicit LoadQueue(std::recursive_mutex& loaderLock) : loaderLock_(loaderLock) {}

  // What wakes the loader thread after a request (set once, before any request).
  void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Puts the request at the end of its kind's incoming queue and wakes the loader.
  void Request(LoadRequest* request, Kind kind);
  // Takes the request out of both queues of its kind.
  void Withdraw(LoadRequest* request, Kind kind);
  // The loader thread's work when woken: takes the incoming requests and loads
  // them, logging a warning for each that fails.
  void LoadRequested();
  // Forgets every request (the manager's shutdown).
  void Clear();

 private:
  struct Queues {
    std::deque<LoadRequest*> incoming;
    std::deque<LoadRequest*> working;
  };

  std::recursive_mutex& loaderLock_;
  std::mutex mutex_;
  std::array<Queues, kKindCount> queues_;
  std::function<void()> wake_;
};

}  // namespace Audio
