/*
 * Ends observer links from the watching side.
 */
#include "QelSDK/src/foundation/Observer.h"

#include <algorithm>

#include "QelSDK/src/foundation/Observable.h"

namespace Qel {

Observer::~Observer() { DetachAll(); }

void Observer::OnNotify(Observable*, uint32_t, uint32_t, std::intptr_t) {}

void Observer::DetachAll() {
  while (!sources_.empty()) {
    Observable* source = sources_.back();
    // Taken off the list before the call, so the loop ends whatever RemoveObserver does, and a
    // Forget for this source finds no entry and changes nothing.
    sources_.pop_back();
    source->RemoveObserver(this);
  }
}

bool Observer::IsAttachedTo(const Observable* source) const {
  return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
}

void Observer::Forget(const Observable* source) {
  auto entry = std::find(sources_.begin(), sources_.end(), source);
  if (entry != sources_.end()) sources_.erase(entry);
}

}  // namespace Qel
