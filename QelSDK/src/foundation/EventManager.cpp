#include "QelSDK/src/foundation/EventManager.h"

#include <memory>

#include "QelSDK/src/foundation/IEventListener.h"

namespace Qel {
namespace {

std::unique_ptr<EventManager> g_eventManager;

}  // namespace

void EventManager::Post(int category, int code, std::intptr_t data) {
  // The range is fixed before any listener runs. Entries are never erased while a
  // post runs, and one added for this category lands just before `last`.
  const auto first = registrations_.lower_bound(category);
  const auto last = registrations_.upper_bound(category);

  struct PostScope {
    explicit PostScope(EventManager& manager) : manager_(manager) { ++manager_.postDepth_; }
    ~PostScope() {
      if (--manager_.postDepth_ == 0) manager_.ErasePending();
    }
    PostScope(const PostScope&) = delete;
    PostScope& operator=(const PostScope&) = delete;
    EventManager& manager_;
  } scope(*this);

  // Entries added meanwhile for a greater category can land before `last` too (it
  // may be the end, or the first entry of a category further up); they must not
  // hear this post.
  for (auto entry = first; entry != last && entry->first == category; ++entry) {
    if (IEventListener* listener = entry->second) listener->OnEvent(category, code, data);
  }
}

void EventManager::AddListener(int category, IEventListener* listener) {
  if (!listener) return;
  const auto [first, last] = registrations_.equal_range(category);
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second == listener) return;
  }
  // A multimap places a new entry after every entry of equal key.
  registrations_.emplace_hint(last, category, listener);
}

void EventManager::RemoveListener(IEventListener* listener) {
  ClearEntries(registrations_.begin(), registrations_.end(), listener);
}

void EventManager::RemoveListener(int category, IEventListener* listener) {
  const auto [first, last] = registrations_.equal_range(category);
  ClearEntries(first, last, listener);
}

void EventManager::ClearEntries(Registrations::iterator first, Registrations::iterator last, IEventListener* listener) {
  if (!listener) return;
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second == listener) {
      entry->second = nullptr;
      pendingRemovals_.push_back(entry);
    }
  }
  if (postDepth_ == 0) ErasePending();
}

int EventManager::Update() {
  if (postDepth_ == 0) ErasePending();
  return 0;
}

void EventManager::ErasePending() {
  for (auto entry : pendingRemovals_) registrations_.erase(entry);
  pendingRemovals_.clear();
}

EventManager* GetEventManager() {
  if (!g_eventManager) g_eventManager = std::make_unique<EventManager>();
  return g_eventManager.get();
}

void DestroyEventManager() {
  std::unique_ptr<EventManager> doomed = std::move(g_eventManager);
  doomed.reset();
}

void DestroyEventManager(IEventManager* instance) {
  if (instance && instance == g_eventManager.get()) DestroyEventManager();
}

}  // namespace Qel
