#include "game/framework/objects/GameObjectList.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/shell/FatalError.h"

GameObjectList::~GameObjectList() { Clear(); }

void GameObjectList::Add(GenericObject* object) {
  if (!object) return;
  if (FindByName(object->GetName().c_str())) {
    FatalError::Throw("Error: Object with duplicate name '%s'\n", object->GetName().c_str());
  }
  auto at = entries_.begin();
  while (at != entries_.end() && (*at)->GetZ() > object->GetZ()) ++at;
  entries_.insert(at, object);
}

void GameObjectList::Remove(GenericObject* object) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (*it != object) continue;
    if (walking_ && cursor_ == it) ++cursor_;
    entries_.erase(it);
    return;
  }
}

GenericObject* GameObjectList::FindByName(const char* name) const {
  if (!name) return nullptr;
  for (GenericObject* object : entries_) {
    if (Qel::EqualsNoCase(object->GetName(), name)) return object;
  }
  return nullptr;
}

GenericObject* GameObjectList::GetAt(size_t index) const {
  for (GenericObject* object : entries_) {
    if (index-- == 0) return object;
  }
  return nullptr;
}

bool GameObjectList::Contains(const GenericObject* object) const {
  for (const GenericObject* entry : entries_) {
    if (entry == object) return true;
  }
  return false;
}

void GameObjectList::Clear() {
  Entries entries;
  entries.swap(entries_);
  if (walking_) cursor_ = entries_.end();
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
