#pragma once
// A task ticked once per pass of the main loop while it is started.
//
// Started periodicals stand in one process-wide list in start order. Stopping one
// clears its entry in place; the walk of UpdateAll drops cleared entries when it
// reaches them. So a periodical may be started, stopped or destroyed at any time,
// also from inside an Update during the walk:
// - one started during the walk is ticked in the same pass (it is appended);
// - one stopped before the walk reaches it is not ticked;
// - one stopped after it was ticked keeps a cleared entry until the next pass.
// Main thread only.

#include <cstddef>

namespace Qel {

class Periodical {
 public:
  Periodical() = default;
  // A copy is a new task: inactive, whatever the state of the original.
  Periodical(const Periodical&) noexcept {}
  Periodical& operator=(const Periodical&) noexcept { return *this; }
  // Leaves the list when still started; the derived OnStop does not run then.
  virtual ~Periodical();

  virtual bool OnStart() { return true; }
  virtual void OnStop() {}
  // The tick; the walk ignores the result.
  virtual int Update() { return -1; }

  // Already started: true, nothing else. Otherwise joins the end of the list and
  // returns what OnStart returns.
  bool Start();
  // When started: OnStop, then leaves the list.
  void Stop();
  bool IsActive() const { return active_; }

  // Ticks every started periodical once, in start order.
  static void UpdateAll();
  // Entries in the list, cleared ones included (for diagnostics and tests).
  static std::size_t EntryCount();

 private:
  void ClearEntry();

  bool active_ = false;
};

}  // namespace Qel
