#pragma once
// The sending side of an observer link: observers in attach order, each notified
// synchronously. During a notify an observer may detach itself or others, attach
// new ones (they are reached in the same notify) or destroy the observable (the
// notify then ends at once). Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qel {

class Observer;

class Observable {
 public:
  Observable() = default;
  // A copy has no observers.
  Observable(const Observable&) noexcept {}
  Observable& operator=(const Observable&) noexcept { return *this; }
  // Detaches every observer, without any message.
  virtual ~Observable();

  // Nothing when already attached; otherwise appended, and the observer records
  // this observable.
  void AddObserver(Observer* observer);
  // The entry is cleared in place and erased by a later notify.
  void RemoveObserver(Observer* observer);
  void RemoveAllObservers();

  // Calls OnNotify of every attached observer in attach order.
  void Notify(uint32_t category, uint32_t code, std::intptr_t data = 0);

  bool HasObserver(const Observer* observer) const;
  // Observers attached now (cleared entries not counted).
  std::size_t ObserverCount() const;

 private:
  // One per running Notify of this observable, innermost first; the destructor
  // marks them all so that each walk stops.
  struct NotifyFrame {
    NotifyFrame* outer = nullptr;
    bool destroyed = false;
  };

  std::vector<Observer*> observers_;  // not owned; null = removed
  NotifyFrame* notifying_ = nullptr;
};

}  // namespace Qel
