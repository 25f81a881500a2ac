#pragma once
// Game objects sorted by depth, topmost (highest z) first; a newcomer goes in
// front of the first object whose depth is not greater than its own, so in
// front of the objects of equal depth. The list does not own its objects
// unless it is made owning. Walks (updates and input offers) stay valid when
// the called object removes itself or others, or adds objects.
//
// Beside the ordered list the list keeps maps of its objects by name (without
// regard to case) and by address, and the objects that are shallower than every
// object before them (an object goes in front of the first of these that is not
// deeper than itself), so that adding, finding, removing and the duplicate
// check stay cheap however many objects a room holds. An object that changes
// its depth while listed stays where it is (the order is only taken at Add);
// the list hears of the change and keeps its index true to the walk from the
// top that Add stands for.

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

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
  friend class GenericObject;
  // From a listed object whose depth went from `oldZ` to its present one.
  void OnDepthChanged(GenericObject* object, int oldZ);
  // From a listed object that is being deleted.
  void Forget(GenericObject* object);

  struct Listed {
    Entries::iterator entry;
    std::string nameKey;  // the name in lower case when it was added
  };

  // Calls `call` for each object until one returns true.
  template <typename Call>
  bool Walk(Call call);
  // Where an object of depth z goes: in front of the first object, from the
  // top, whose depth is not greater than z (the end when there is none).
  Entries::iterator FindPlace(int z);
  void Unlink(Entries::iterator entry);
  // The index of the objects shallower than all before them ("minima"), by
  // depth, deepest first, which is also their order in the list.
  using Minima = std::map<int, Entries::iterator, std::greater<int>>;
  // The entry's place in the index under depth z, or the end.
  Minima::iterator FindMinimum(Entries::iterator entry, int z);
  // After `entry`, a minimum of depth `floor`, left the index (it goes, or
  // its depth is now *z): the objects from it up to the next minimum that are
  // minima now, starting from the depth of the minimum before it. None of the
  // objects after it up to the next minimum lies below the floor.
  void RescanAfter(Entries::iterator entry, int floor, Minima::iterator before, Minima::iterator next, const int* z);
  void RebuildMinima();

  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> byName_;
  std::unordered_map<const GenericObject*, Listed> byObject_;
  Minima minima_;
  // False after a change the index cannot follow cheaply (an object not in it
  // got shallower); the next Add builds it anew.
  bool minimaValid_ = true;
  Entries::iterator cursor_;
  bool walking_ = false;
  bool owning_;
};
