#pragma once
// The watching side of an observer link. An observer knows the observables it is
// attached to and detaches from all of them when destroyed; neither side owns the
// other. Main thread only.

#include <cstdint>
#include <vector>

namespace Qel {

class Observable;

class Observer {
 public:
  Observer() = default;
  // A copy watches nothing.
  Observer(const Observer&) noexcept {}
  Observer& operator=(const Observer&) noexcept { return *this; }
  virtual ~Observer();

  // A message from `source`; category and code are four-character codes
  // (ObserverMessages.h). Does nothing by default.
  virtual void OnNotify(Observable* source, uint32_t category, uint32_t code, std::intptr_t data);

  // Detaches from every observable, without any message.
  void DetachAll();

  bool IsAttachedTo(const Observable* source) const;

 private:
  friend class Observable;
  void Forget(const Observable* source);

  std::vector<Observable*> sources_;  // not owned
};

}  // namespace Qel
