/*
 * Keeps one owned byte per item and the number of the item picked up last, and carries both
 * through the save file. Save and Load walk the bytes in index order under the same names, so a
 * change to one needs the matching change in the other.
 */
#include "game/framework/story/Inventory.h"

#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

namespace {

// Indexed by item number, so the rows must stay in the order of InventoryItem's constants.
constexpr const char* kItemNames[InventoryItem::kCount] = {
    "Mask",           "Address",       "Buddy",         "Bracelet",  "PufkaCharm",   "GlorpoCharm",
    "BubblesCharm",   "ScuvellCharm",  "OstraCharm",    "ZaeCharm",  "Keys",         "Bubble",
    "Pearl",          "Message",       "Calendar",      "Frond",     "PebbleSquare", "PebbleSphere",
    "PebbleCylinder", "PebblePyramid", "PebbleDiamond", "PebbleBag",
};

}  // namespace

void Inventory::AddItem(int item) {
  // An owned item returns before lastPicked is touched, so adding it twice does not make it the
  // last pick again.
  if (!InventoryItem::IsItem(item) || Owns(item)) return;
  owned[static_cast<size_t>(item)] = 1;
  lastPicked = item;
}

void Inventory::RemoveItem(int item) {
  if (InventoryItem::IsItem(item)) owned[static_cast<size_t>(item)] = 0;
}

int Inventory::CountCharms() const {
  int count = 0;
  for (int item = InventoryItem::kPufkaCharm; item <= InventoryItem::kZaeCharm; ++item) count += Owns(item) ? 1 : 0;
  return count;
}

int Inventory::CountPebbles() const {
  int count = 0;
  // The bag, item 21, lies just past this range and is not counted.
  for (int item = InventoryItem::kPebbleSquare; item <= InventoryItem::kPebbleDiamond; ++item) {
    count += Owns(item) ? 1 : 0;
  }
  return count;
}

void Inventory::Save(SaveFileWriter& writer) const {
  for (size_t item = 0; item < owned.size(); ++item) writer.WriteByte(owned[item], kItemNames[item]);
  writer.WriteInt(lastPicked, "lastPicked");
}

void Inventory::Load(SaveFileReader& reader) {
  reader.SetRecord("Inventory");
  for (size_t item = 0; item < owned.size(); ++item) owned[item] = reader.ReadFlag(kItemNames[item]);
  lastPicked = reader.ReadInt("lastPicked", 0, InventoryItem::kNone);
}

Inventory& GetInventory() {
  static Inventory inventory;
  return inventory;
}
