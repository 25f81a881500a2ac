#pragma once
// Game objects sorted by depth, topmost (highest z) first; a newcomer goes in
// front of the first object whose depth is not greater than its own, so in
// front of the objects of equal depth. The list does not own its objects
// unless it is made owning. Walks (updates and input offers) stay valid when
// the called object removes itself or others, or adds objects.
//
// Beside the ordered list the list keeps maps of its objects by name (without
// regard to case) and by address, and of the first object of each depth, so
// that adding, finding, removing and the duplicate check stay cheap however
// many objects a room holds. An object that changes its depth while listed
// stays where it is (as the order is only taken at Add); the list hears of it,
// and while such a change leaves the order unsorted, Add finds its place by
// walking the list as before.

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
  Entries::iterator FindPlace(int z);
  void Unlink(Entries::iterator entry, int z);
  // Whether the pair (a, b) of neighbours breaks the order (a deeper than b).
  static bool Breaks(const GenericObject* a, const GenericObject* b);
  // The breaks between an entry's neighbours and it.
  int BreaksAround(Entries::iterator entry) const;
  void RebuildDepthRuns();

  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> byName_;
  std::unordered_map<const GenericObject*, Listed> byObject_;
  // The first entry of each depth, deepest last; good while the list is
  // sorted (no neighbours out of order) and depthRunsValid_.
  std::map<int, Entries::iterator, std::greater<int>> depthRuns_;
  bool depthRunsValid_ = true;
  // Neighbour pairs out of order, caused by depth changes of listed objects.
  int breaks_ = 0;
  Entries::iterator cursor_;
  bool walking_ = false;
  bool owning_;
};
