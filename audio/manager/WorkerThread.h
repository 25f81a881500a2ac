#pragma once
// One of the audio manager's worker threads: it runs its step every period, or
// (without a period) each time it is woken, until it is asked to stop.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Audio {

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts the thread; a zero period runs the step only when woken. Throws
  // std::system_error when the thread cannot be started.
  void Start(std::chrono::milliseconds period, std::function<void()> step);
  // Wakes the thread for one more step (kept when it is busy or not started yet).
  void Wake();
  // Asks the thread to end; it finishes the step it is in.
  void RequestStop();
  // Waits for a started thread to end; afterwards it may start again.
  void Join();

 private:
  void Run();

  std::chrono::milliseconds period_{0};
  std::function<void()> step_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Audio
