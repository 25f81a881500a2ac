#pragma once
// Which of the 22 items (InventoryItem.h) the heroes carry, and the item
// picked up last, which the HUD consumes for its pick-up animation.

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/framework/story/InventoryItem.h"

class SaveFileReader;
class SaveFileWriter;

class Inventory {
 public:
  // Nothing owned, nothing picked up.
  void Reset() { *this = Inventory(); }
  // Owns the item and makes it the last picked; an item already owned (or
  // no item at all) changes nothing.
  void AddItem(int item);
  // Gives the item up; lastPicked stays as it is.
  void RemoveItem(int item);
  bool Owns(int item) const { return InventoryItem::IsItem(item) && owned[static_cast<size_t>(item)] != 0; }
  // Owned items 4-9.
  int CountCharms() const;
  // Owned items 16-20.
  int CountPebbles() const;

  // The 22 owned bytes, then lastPicked as an int.
  void Save(SaveFileWriter& writer) const;
  void Load(SaveFileReader& reader);

  std::array<uint8_t, InventoryItem::kCount> owned{};
  int32_t lastPicked = InventoryItem::kNone;
};

// The one inventory of the run, empty at first use.
Inventory& GetInventory();
