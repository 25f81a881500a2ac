/*
 * Runs a step on its own thread, by period or by wake-up, with flags that the mutex guards.
 */
#include "audio/manager/WorkerThread.h"

#include <utility>

namespace Audio {

WorkerThread::~WorkerThread() {
  RequestStop();
  Join();
}

void WorkerThread::Start(std::chrono::milliseconds period, std::function<void()> step) {
  period_ = period;
  step_ = std::move(step);
  thread_ = std::thread([this] { Run(); });
}

void WorkerThread::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void WorkerThread::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void WorkerThread::Join() {
  // Only a thread that started is waited for.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  // Clears leftover flags, so that a restarted thread does not stop at once.
  woken_ = false;
  stopping_ = false;
}

void WorkerThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (period_.count() > 0) {
      // Wake does not shorten a period; only a stop request does.
      wake_.wait_for(lock, period_, [this] { return stopping_; });
    } else {
      wake_.wait(lock, [this] { return woken_ || stopping_; });
    }
    if (stopping_) return;
    woken_ = false;
    // The step runs unlocked, so it may call Wake itself, and that request is kept.
    lock.unlock();
    step_();
    lock.lock();
  }
}

}  // namespace Audio
