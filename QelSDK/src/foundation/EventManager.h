#pragma once
// The event manager: listeners (not owned) registered per category, in the order
// they were added.
//
// Posting walks the entries of the category as they stood when the post began,
// plus those added to it meanwhile: a listener removed during a post is skipped
// when it has not been reached, one added for the posted category is called in the
// same post, and a listener may post again (the nested post completes first).
// Removal clears an entry in place; cleared entries are erased once no post is
// running. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "QelSDK/src/foundation/IEventManager.h"
#include "QelSDK/src/foundation/Periodical.h"

namespace Qel {

class EventManager final : public IEventManager, public Periodical {
 public:
  EventManager() = default;
  ~EventManager() override = default;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  void Post(int category, int code, std::intptr_t data) override;
  // Nothing when the category already holds the listener; otherwise the listener
  // goes after every entry of the category.
  void AddListener(int category, IEventListener* listener) override;
  void RemoveListener(IEventListener* listener) override;
  void RemoveListener(int category, IEventListener* listener) override;

  // As a periodical: erases cleared entries (when no post is running).
  int Update() override;

  // Entries held, cleared ones awaiting erasure included (for diagnostics and tests).
  std::size_t EntryCount() const { return registrations_.size(); }

 private:
  using Registrations = std::multimap<int, IEventListener*>;

  void ClearEntries(Registrations::iterator first, Registrations::iterator last, IEventListener* listener);
  void ErasePending();

  Registrations registrations_;
  std::vector<Registrations::iterator> pendingRemovals_;
  int postDepth_ = 0;
};

// The process-wide event manager, created empty on the first call.
EventManager* GetEventManager();
// Destroys the process-wide event manager (the pointer is cleared first); a later
// GetEventManager creates a new, empty one.
void DestroyEventManager();
// The same, when `instance` is the process-wide manager; anything else is ignored.
void DestroyEventManager(IEventManager* instance);

}  // namespace Qel
