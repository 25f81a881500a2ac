/*
 * Keeps the list of live angler objects in step with their construction and destruction, and
 * derives the obstacle grid from it.
 */
#include "game/minigames/angler/AnglerBaseObject.h"

#include <algorithm>

#include "game/framework/nodes/GameNode.h"
#include "game/minigames/angler/AnglerGrid.h"

namespace {

std::vector<AnglerBaseObject*>& Registry() {
  // Created on first use, so it exists before the first object registers.
  static std::vector<AnglerBaseObject*> objects;
  return objects;
}

}  // namespace

AnglerBaseObject::AnglerBaseObject(const std::string& name, const std::string& sprite, GameNode& node, int depth)
    : SpriteObject(name, sprite, kGameClock), node_(node) {
  SetZ(depth);
  node_.AddObject(this);
  Registry().push_back(this);
}

AnglerBaseObject::~AnglerBaseObject() {
  node_.RemoveObject(this);
  std::vector<AnglerBaseObject*>& objects = Registry();
  objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

// This is the live list: making or deleting an object during a loop over it invalidates the
// iterators.
const std::vector<AnglerBaseObject*>& AnglerBaseObject::All() { return Registry(); }

void AnglerBaseObject::BuildGrid() {
  AnglerGrid& grid = GetAnglerGrid();
  // Starts from an empty grid, so obstacles since deleted no longer block cells.
  grid.Clear();
  for (const AnglerBaseObject* object : Registry()) {
    if (object->IsObstacle()) grid.BlockBounds(object->GetBounds());
  }
}
