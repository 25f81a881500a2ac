/*
 * Keeps objects in depth order and offers them updates and input from the top down. Four
 * structures describe the same objects: the ordered list, the two lookup maps and the index of
 * minima, which lets Add find its place without walking the list. They hold iterators into the
 * list, which stay valid while other entries come and go. Each object also records the lists it is
 * in, so Add, Remove and Clear must keep both sides in step.
 */
#include "game/framework/objects/GameObjectList.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/shell/FatalError.h"

// Clearing also takes this list out of its objects' records, so an object that outlives the list
// keeps no pointer to it.
GameObjectList::~GameObjectList() { Clear(); }

void GameObjectList::RebuildMinima() {
  minima_.clear();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const int z = (*it)->GetZ();
    // The last key is the least depth so far, and only a strictly smaller one gets in. Depths 9,
    // 7, 8, 7, 3 give the minima 9, the first 7, and 3.
    if (minima_.empty() || z < std::prev(minima_.end())->first) minima_.emplace_hint(minima_.end(), z, it);
  }
  minimaValid_ = true;
}

GameObjectList::Entries::iterator GameObjectList::FindPlace(int z) {
  // The first object not deeper than z is shallower than all before it, so
  // it is the first of the minima not deeper than z.
  if (!minimaValid_) RebuildMinima();
  // Keys run from deep to shallow in number, 9, 7, 3, so lower_bound gives the first that is not
  // greater than z: 7 for z = 8 or 7, 3 for z = 5, and the end for z = 2.
  const auto minimum = minima_.lower_bound(z);
  return minimum == minima_.end() ? entries_.end() : minimum->second;
}

GameObjectList::Minima::iterator GameObjectList::FindMinimum(Entries::iterator entry, int z) {
  const auto found = minima_.find(z);
  // Another object of the same depth may hold the key, so the entry is compared as well.
  return found != minima_.end() && found->second == entry ? found : minima_.end();
}

// Walks on from the entry and collects each depth below the least so far. With 9, 7, 8, 7, 3 and
// the first 7 leaving, it starts from 9, takes 8 and then the second 7, and stops there because
// the floor is 7; the minima become 9, 8, 7, 3.
void GameObjectList::RescanAfter(Entries::iterator entry, int floor, Minima::iterator before, Minima::iterator next,
                                 const int* z) {
  bool has = before != minima_.end();
  int least = has ? before->first : 0;
  std::vector<std::pair<int, Entries::iterator>> found;
  const auto take = [&](int depth, Entries::iterator at) {
    if (has && depth >= least) return;
    found.emplace_back(depth, at);
    least = depth;
    has = true;
  };
  if (z) take(*z, entry);
  const Entries::iterator stop = next == minima_.end() ? entries_.end() : next->second;
  // Nothing up to the next minimum lies below the floor: the scan ends there.
  for (auto at = std::next(entry); at != stop && !(has && least <= floor); ++at) take((*at)->GetZ(), at);
  // Later minima as deep as the least depth seen now are minima no longer.
  while (has && next != minima_.end() && next->first >= least) next = minima_.erase(next);
  // Inserted only after the displaced minima are erased: emplace does nothing for a key that
  // exists, so a new minimum of depth 3 would be lost while an old 3 held the key.
  for (const auto& [depth, at] : found) minima_.emplace(depth, at);
}

void GameObjectList::Add(GenericObject* object) {
  if (!object) return;
  // The duplicate check comes before any change, so a throw leaves the list as it was.
  std::string nameKey = Qel::ToLowerAscii(object->GetName());
  if (byName_.count(nameKey) != 0) {
    FatalError::Throw("Error: Object with duplicate name '%s'\n", object->GetName().c_str());
  }
  const int z = object->GetZ();
  const auto at = FindPlace(z);
  const auto entry = entries_.insert(at, object);
  // Every object before it is deeper: it is a minimum, and the one it stands
  // in front of stops being one when as deep.
  const auto equal = minima_.find(z);
  if (equal != minima_.end()) minima_.erase(equal);
  minima_.emplace(z, entry);
  byName_.emplace(nameKey, entry);
  // The key is moved from last, after byName_ has made its own copy.
  byObject_.emplace(object, Listed{entry, std::move(nameKey)});
  object->lists_.push_back(this);
}

void GameObjectList::Unlink(Entries::iterator entry) {
  if (minimaValid_) {
    // Looks the entry up under the object's present depth, which works because depth changes are
    // reported through OnDepthChanged.
    const int z = (*entry)->GetZ();
    const auto minimum = FindMinimum(entry, z);
    if (minimum != minima_.end()) {
      const auto before = minimum == minima_.begin() ? minima_.end() : std::prev(minimum);
      const auto next = minima_.erase(minimum);
      // Must run before the entry is erased, since the scan starts at the one after it.
      RescanAfter(entry, z, before, next, nullptr);
    }
  }
  // If the entry is the next stop of a running walk, the walk moves on to its successor.
  if (walking_ && cursor_ == entry) ++cursor_;
  entries_.erase(entry);
}

// Leaves the object's own record of lists alone; Remove updates that itself. The object must still
// be able to answer GetZ, which Unlink reads.
void GameObjectList::Forget(GenericObject* object) {
  const auto found = byObject_.find(object);
  if (found == byObject_.end()) return;
  // Copied because erasing the map element destroys the original.
  const Listed listed = found->second;
  byObject_.erase(found);
  // Uses the key stored at Add, so the entry is found even if the object's name has changed since.
  const auto named = byName_.find(listed.nameKey);
  if (named != byName_.end() && named->second == listed.entry) byName_.erase(named);
  Unlink(listed.entry);
}

void GameObjectList::Remove(GenericObject* object) {
  if (!object || byObject_.count(object) == 0) return;
  Forget(object);
  auto& lists = object->lists_;
  lists.erase(std::find(lists.begin(), lists.end(), this));
}

void GameObjectList::OnDepthChanged(GenericObject* object, int oldZ) {
  const auto found = byObject_.find(object);
  if (found == byObject_.end() || !minimaValid_) return;
  const auto entry = found->second.entry;
  const int z = object->GetZ();
  const auto minimum = FindMinimum(entry, oldZ);
  if (minimum != minima_.end()) {
    const auto before = minimum == minima_.begin() ? minima_.end() : std::prev(minimum);
    const auto next = minima_.erase(minimum);
    // An object that was not a minimum and gets deeper needs no work: something before it is
    // already as shallow as its old depth.
    RescanAfter(entry, oldZ, before, next, &z);
  } else if (z < oldZ) {
    // Not a minimum, and shallower now: whether it became one depends on
    // where it stands; the next Add finds out.
    minimaValid_ = false;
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
  // The members are emptied before any object is deleted, so a destructor that reaches this list
  // finds it empty and not half cleared.
  entries.swap(entries_);
  byName_.clear();
  byObject_.clear();
  minima_.clear();
  minimaValid_ = true;
  if (walking_) cursor_ = entries_.end();
  // A separate pass before the deletions: once an object no longer records this list, its
  // destructor has no reason to call back into it.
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
    // The next stop is fixed before the call, so the object may remove itself. An object added in
    // front of that stop is not visited in this walk; one added behind it is.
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
    // False keeps the walk going, so no object can stop the updates of those behind it.
    return false;
  });
}

bool GameObjectList::OnMouseDown(const MouseInputRecord& record) {
  // The topmost object that returns true takes the press, and those behind it are not asked. The
  // other input calls work the same way.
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
