#pragma once
// A pool of library objects: the objects it made (owned) and a stack of the free
// ones. Taking from an empty stack first adds 2n+1 objects (n = the objects made
// so far). Each object remembers its index (-1 while free) through
// PoolIndex()/SetPoolIndex(int).

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Audio {

template <typename T>
class ObjectPool {
 public:
  // Reserves room for and adds `count` free objects.
  void Fill(size_t count) {
    std::lock_guard lock(mutex_);
    objects_.reserve(objects_.size() + count);
    free_.reserve(free_.size() + count);
    AddLocked(count);
  }

  T* Take() {
    std::lock_guard lock(mutex_);
    if (free_.empty()) AddLocked(2 * objects_.size() + 1);
    int index = free_.back();
    free_.pop_back();
    T* object = objects_[static_cast<size_t>(index)].get();
    object->SetPoolIndex(index);
    return object;
  }

  void Return(T* object) {
    std::lock_guard lock(mutex_);
    int index = object->PoolIndex();
    if (index < 0 || static_cast<size_t>(index) >= objects_.size() ||
        objects_[static_cast<size_t>(index)].get() != object) {
      return;  // not one of ours, or returned twice
    }
    free_.push_back(index);
    object->SetPoolIndex(-1);
  }

  // Destroys every free object. Objects still handed out stay alive (their
  // holders may release them later) and are renumbered.
  void DestroyFree() {
    std::lock_guard lock(mutex_);
    std::vector<bool> isFree(objects_.size(), false);
    for (int index : free_) isFree[static_cast<size_t>(index)] = true;
    std::vector<std::unique_ptr<T>> kept;
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (!isFree[i]) {
        objects_[i]->SetPoolIndex(static_cast<int>(kept.size()));
        kept.push_back(std::move(objects_[i]));
      }
    }
    objects_ = std::move(kept);
    free_.clear();
  }

  size_t Size() const {
    std::lock_guard lock(mutex_);
    return objects_.size();
  }
  size_t FreeCount() const {
    std::lock_guard lock(mutex_);
    return free_.size();
  }
  // The objects handed out (for the manager's shutdown).
  std::vector<T*> InUse() const {
    std::lock_guard lock(mutex_);
    std::vector<bool> isFree(objects_.size(), false);
    for (int index : free_) isFree[static_cast<size_t>(index)] = true;
    std::vector<T*> out;
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (!isFree[i]) out.push_back(objects_[i].get());
    }
    return out;
  }

 private:
  void AddLocked(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      free_.push_back(static_cast<int>(objects_.size()));
      objects_.push_back(std::make_unique<T>());
    }
  }

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<T>> objects_;
  std::vector<int> free_;
};

}  // namespace Audio
