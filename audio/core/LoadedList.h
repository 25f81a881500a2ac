#pragma once
// The loaded objects of one kind, in the order they were loaded, and how many
// may be loaded at once. At the limit the kind makes room: the list is put in
// the kind's ranking order, lowest first, and the lowest-ranked object is
// unloaded unless the object asking for room ranks lower still.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "audio/core/AudioContext.h"

namespace Audio {

template <typename T>
class LoadedList {
 public:
  // An object is listed once, from the end of its load to its unload (state lock).
  void Add(T* object) {
    std::lock_guard state(AudioContext::Instance().StateLock());
    if (std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
  }
  void Remove(T* object) {
    std::lock_guard state(AudioContext::Instance().StateLock());
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) objects_.erase(it);
  }
  // The listed objects in list order (the caller holds the state lock).
  const std::vector<T*>& Objects() const { return objects_; }
  void Clear() { objects_.clear(); }

  // The limit; a hardware limit falls to the count of loaded objects when the
  // device refuses a buffer (CapHardwareLimit).
  void SetLimit(uint32_t limit, bool hardware) {
    limit_ = limit;
    hardware_ = hardware;
  }
  bool CanLoad() const { return objects_.size() < limit_; }
  void CapHardwareLimit() {
    std::lock_guard state(AudioContext::Instance().StateLock());
    if (hardware_) limit_ = static_cast<uint32_t>(objects_.size());
  }

  // Orders the list by the keys `keyOf` gives (each object's taken once, since
  // a playing object may end meanwhile), lowest first by `below`. The order
  // need not be transitive: an insertion sort keeps it well defined. Then,
  // with a requester that does not rank below the lowest object, unloads that
  // object. False when the requester ranks lowest; without one only the order
  // changes.
  template <typename KeyOf, typename Below>
  bool MakeRoom(T* requester, KeyOf keyOf, Below below) {
    AudioContext& context = AudioContext::Instance();
    std::lock_guard loader(context.LoaderLock());
    std::lock_guard state(context.StateLock());
    using Key = std::invoke_result_t<KeyOf&, T*>;
    std::vector<std::pair<Key, T*>> ranked;
    ranked.reserve(objects_.size());
    for (T* object : objects_) {
      std::pair<Key, T*> entry{keyOf(object), object};
      auto at = ranked.end();
      while (at != ranked.begin() && below(entry.first, (at - 1)->first)) --at;
      ranked.insert(at, std::move(entry));
    }
    for (size_t i = 0; i < ranked.size(); ++i) objects_[i] = ranked[i].second;
    if (ranked.empty() || !requester) return true;
    if (below(keyOf(requester), ranked.front().first)) return false;
    ranked.front().second->Unload();
    return true;
  }

 private:
  std::vector<T*> objects_;
  uint32_t limit_ = 0;
  bool hardware_ = false;
};

}  // namespace Audio
