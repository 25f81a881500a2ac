/*
 * Keeps a list of observers and calls them in order, while letting them add, remove or destroy
 * during a notification. Removal only nulls an entry, and the outermost walk erases it later.
 * Running walks are linked through frames on the stack, so the destructor can tell each of them to
 * stop.
 */
#include "QelSDK/src/foundation/Observable.h"

#include <algorithm>

#include "QelSDK/src/foundation/Observer.h"

namespace Qel {

Observable::~Observable() {
  for (NotifyFrame* frame = notifying_; frame; frame = frame->outer) frame->destroyed = true;
  RemoveAllObservers();
}

void Observable::AddObserver(Observer* observer) {
  if (!observer || HasObserver(observer)) return;
  observers_.push_back(observer);
  observer->sources_.push_back(this);
}

void Observable::RemoveObserver(Observer* observer) {
  if (!observer) return;
  auto entry = std::find(observers_.begin(), observers_.end(), observer);
  if (entry == observers_.end()) return;
  // Drops the back reference, so that both sides agree.
  observer->Forget(this);
  *entry = nullptr;
}

void Observable::RemoveAllObservers() {
  for (Observer* observer : observers_) {
    if (observer) observer->Forget(this);
  }
  observers_.clear();
}

void Observable::Notify(uint32_t category, uint32_t code, std::intptr_t data) {
  NotifyFrame frame;
  frame.outer = notifying_;
  notifying_ = &frame;
  // Only the outermost walk erases cleared entries: an inner walk (a notify from
  // inside OnNotify) must not shift the entries under the outer one.
  const bool outermost = frame.outer == nullptr;

  struct Restore {
    Observable* self;
    NotifyFrame& frame;
    ~Restore() {
      // After destruction self is dangling, so only the frame, which lives on the stack, may be
      // read.
      if (!frame.destroyed) self->notifying_ = frame.outer;
    }
  } restore{this, frame};

  // The size is read again on each pass, so an observer added during the walk is called too.
  for (std::size_t i = 0; i < observers_.size();) {
    Observer* observer = observers_[i];
    if (!observer) {
      if (outermost) {
        // The index stays put: erasing entry 1 of [A, null, B] moves B to 1, which comes next.
        observers_.erase(observers_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
      continue;
    }
    observer->OnNotify(this, category, code, data);
    // Must precede any further use of members, as the observer may have destroyed this object.
    if (frame.destroyed) return;
    ++i;
  }
}

bool Observable::HasObserver(const Observer* observer) const {
  return observer && std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

std::size_t Observable::ObserverCount() const {
  return static_cast<std::size_t>(
      std::count_if(observers_.begin(), observers_.end(), [](const Observer* o) { return o != nullptr; }));
}

}  // namespace Qel
