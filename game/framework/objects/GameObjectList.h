#pragma once
// Game objects sorted by depth, topmost (highest z) first; a newcomer goes in
// front of the objects of equal depth. The list does not own its objects
// unless it is made owning. Walks (updates and input offers) stay valid when
// the called object removes itself or others, or adds objects.

#include <cstddef>
#include <list>

#include "game/framework/shell/MouseInputRecord.h"

class GenericObject;

class GameObjectList {
 public:
  explicit GameObjectList(bool owning = false) : owning_(owning) {}
  ~GameObjectList();
  GameObjectList(const GameObjectList&) = delete;
  GameObjectList& operator=(const GameObjectList&) = delete;

  // Throws "Error: Object with duplicate name '<name>'\n" when an object of the
  // same name (without regard to case) is in the list.
  void Add(GenericObject* object);
  // Nothing when the object is not in the list.
  void Remove(GenericObject* object);
  // Null for a null name or none found; names compared without regard to case.
  GenericObject* FindByName(const char* name) const;
  GenericObject* GetAt(size_t index) const;
  bool Contains(const GenericObject* object) const;
  size_t GetCount() const { return entries_.size(); }
  // Deletes the objects of an owning list; empties the list.
  void Clear();

  void UpdateAll();
  bool OnMouseDown(const MouseInputRecord& record);
  bool OnMouseUp(const MouseInputRecord& record);
  bool OnRightMouseDown(const MouseInputRecord& record);
  bool OnRightMouseUp(const MouseInputRecord& record);
  bool OnChar(int keyCode);
  bool OnKeyUp(int keyCode);
  bool OnKeyDown(int keyCode);

  using Entries = std::list<GenericObject*>;
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  // Calls `call` for each object until one returns true.
  template <typename Call>
  bool Walk(Call call);

  Entries entries_;
  Entries::iterator cursor_;
  bool walking_ = false;
  bool owning_;
};
