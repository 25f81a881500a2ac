#include "game/framework/objects/GameObjectList.h"

#include <algorithm>
#include <iterator>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/shell/FatalError.h"

GameObjectList::~GameObjectList() { Clear(); }

bool GameObjectList::Breaks(const GenericObject* a, const GenericObject* b) { return a->GetZ() < b->GetZ(); }

int GameObjectList::BreaksAround(Entries::iterator entry) const {
  int breaks = 0;
  if (entry != entries_.begin() && Breaks(*std::prev(entry), *entry)) ++breaks;
  const auto next = std::next(entry);
  if (next != entries_.end() && Breaks(*entry, *next)) ++breaks;
  return breaks;
}

void GameObjectList::RebuildDepthRuns() {
  depthRuns_.clear();
  int previous = 0;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const int z = (*it)->GetZ();
    if (it == entries_.begin() || z != previous) depthRuns_.emplace(z, it);
    previous = z;
  }
  depthRunsValid_ = true;
}

GameObjectList::Entries::iterator GameObjectList::FindPlace(int z) {
  if (breaks_ == 0) {
    // Sorted: the first entry of the topmost depth not above z.
    if (!depthRunsValid_) RebuildDepthRuns();
    const auto run = depthRuns_.lower_bound(z);
    return run == depthRuns_.end() ? entries_.end() : run->second;
  }
  auto at = entries_.begin();
  while (at != entries_.end() && (*at)->GetZ() > z) ++at;
  return at;
}

void GameObjectList::Add(GenericObject* object) {
  if (!object) return;
  std::string nameKey = Qel::ToLowerAscii(object->GetName());
  if (byName_.count(nameKey) != 0) {
    FatalError::Throw("Error: Object with duplicate name '%s'\n", object->GetName().c_str());
  }
  const int z = object->GetZ();
  const auto at = FindPlace(z);
  const bool hasPrevious = at != entries_.begin();
  if (hasPrevious && at != entries_.end() && Breaks(*std::prev(at), *at)) --breaks_;
  const auto entry = entries_.insert(at, object);
  breaks_ += BreaksAround(entry);
  if (breaks_ > 0) {
    depthRunsValid_ = false;
  } else if (depthRunsValid_) {
    depthRuns_[z] = entry;
  }
  byName_.emplace(nameKey, entry);
  byObject_.emplace(object, Listed{entry, std::move(nameKey)});
  object->lists_.push_back(this);
}

void GameObjectList::Unlink(Entries::iterator entry, int z) {
  const auto next = std::next(entry);
  breaks_ -= BreaksAround(entry);
  if (depthRunsValid_) {
    const auto run = depthRuns_.find(z);
    if (run != depthRuns_.end() && run->second == entry) {
      if (next != entries_.end() && (*next)->GetZ() == z) {
        run->second = next;
      } else {
        depthRuns_.erase(run);
      }
    }
  }
  if (walking_ && cursor_ == entry) ++cursor_;
  const bool hasPrevious = entry != entries_.begin();
  const auto previous = hasPrevious ? std::prev(entry) : entries_.end();
  entries_.erase(entry);
  if (hasPrevious && next != entries_.end() && Breaks(*previous, *next)) ++breaks_;
  if (breaks_ > 0) depthRunsValid_ = false;
}

void GameObjectList::Forget(GenericObject* object) {
  const auto found = byObject_.find(object);
  if (found == byObject_.end()) return;
  const Listed listed = found->second;
  byObject_.erase(found);
  const auto named = byName_.find(listed.nameKey);
  if (named != byName_.end() && named->second == listed.entry) byName_.erase(named);
  Unlink(listed.entry, object->GetZ());
}

void GameObjectList::Remove(GenericObject* object) {
  if (!object || byObject_.count(object) == 0) return;
  Forget(object);
  auto& lists = object->lists_;
  lists.erase(std::find(lists.begin(), lists.end(), this));
}

void GameObjectList::OnDepthChanged(GenericObject* object, int oldZ) {
  const auto found = byObject_.find(object);
  if (found == byObject_.end()) return;
  const auto entry = found->second.entry;
  const int z = object->GetZ();
  const auto next = std::next(entry);
  const bool hasPrevious = entry != entries_.begin();
  const bool hasNext = next != entries_.end();
  const int previousZ = hasPrevious ? (*std::prev(entry))->GetZ() : 0;
  const int nextZ = hasNext ? (*next)->GetZ() : 0;
  const auto breaksAt = [&](int depth) {
    return int{hasPrevious && previousZ < depth} + int{hasNext && depth < nextZ};
  };
  if (depthRunsValid_) {
    const auto run = depthRuns_.find(oldZ);
    if (run != depthRuns_.end() && run->second == entry) {
      if (hasNext && nextZ == oldZ) {
        run->second = next;
      } else {
        depthRuns_.erase(run);
      }
    }
  }
  breaks_ += breaksAt(z) - breaksAt(oldZ);
  if (breaks_ > 0) {
    depthRunsValid_ = false;
  } else if (depthRunsValid_ && (!hasPrevious || previousZ != z)) {
    depthRuns_[z] = entry;
  }
}

GenericObject* GameObjectList::FindByName(const char* name) const {
  if (!name) return nullptr;
  const auto found = byName_.find(Qel::ToLowerAscii(name));
  return found == byName_.end() ? nullptr : *found->second;
}

GenericObject* GameObjectList::GetAt(size_t index) const {
  for (GenericObject* object : entries_) {
    if (index-- == 0) return object;
  }
  return nullptr;
}

bool GameObjectList::Contains(const GenericObject* object) const { return byObject_.count(object) != 0; }

void GameObjectList::Clear() {
  Entries entries;
  entries.swap(entries_);
  byName_.clear();
  byObject_.clear();
  depthRuns_.clear();
  depthRunsValid_ = true;
  breaks_ = 0;
  if (walking_) cursor_ = entries_.end();
  for (GenericObject* object : entries) {
    auto& lists = object->lists_;
    lists.erase(std::find(lists.begin(), lists.end(), this));
  }
  if (!owning_) return;
  for (GenericObject* object : entries) delete object;
}

template <typename Call>
bool GameObjectList::Walk(Call call) {
  // A walk started from inside a walk keeps the outer cursor.
  const bool outer = walking_;
  const Entries::iterator saved = cursor_;
  walking_ = true;
  bool taken = false;
  for (Entries::iterator it = entries_.begin(); it != entries_.end(); it = cursor_) {
    cursor_ = std::next(it);
    if (call(*it)) {
      taken = true;
      break;
    }
  }
  walking_ = outer;
  cursor_ = outer ? saved : entries_.end();
  return taken;
}

void GameObjectList::UpdateAll() {
  Walk([](GenericObject* object) {
    object->Update();
    return false;
  });
}

bool GameObjectList::OnMouseDown(const MouseInputRecord& record) {
  return Walk([&](GenericObject* object) { return object->OnMouseDown(record); });
}

bool GameObjectList::OnMouseUp(const MouseInputRecord& record) {
  return Walk([&](GenericObject* object) { return object->OnMouseUp(record); });
}

bool GameObjectList::OnRightMouseDown(const MouseInputRecord& record) {
  return Walk([&](GenericObject* object) { return object->OnRightMouseDown(record); });
}

bool GameObjectList::OnRightMouseUp(const MouseInputRecord& record) {
  return Walk([&](GenericObject* object) { return object->OnRightMouseUp(record); });
}

bool GameObjectList::OnChar(int keyCode) {
  return Walk([&](GenericObject* object) { return object->OnChar(keyCode); });
}

bool GameObjectList::OnKeyUp(int keyCode) {
  return Walk([&](GenericObject* object) { return object->OnKeyUp(keyCode); });
}

bool GameObjectList::OnKeyDown(int keyCode) {
  return Walk([&](GenericObject* object) { return object->OnKeyDown(keyCode); });
}
