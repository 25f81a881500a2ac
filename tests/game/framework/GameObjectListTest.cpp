#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/shell/FatalError.h"

namespace {

// The list as a plain walk would keep it: each newcomer goes in front of the
// first object, from the top, whose present depth is not greater than its own.
class WalkingList {
 public:
  void Add(GenericObject* object) {
    auto at = entries_.begin();
    while (at != entries_.end() && (*at)->GetZ() > object->GetZ()) ++at;
    entries_.insert(at, object);
  }
  void Remove(GenericObject* object) { entries_.remove(object); }
  std::vector<GenericObject*> Order() const { return {entries_.begin(), entries_.end()}; }

 private:
  std::list<GenericObject*> entries_;
};

std::vector<GenericObject*> Order(const GameObjectList& list) { return {list.begin(), list.end()}; }

// Adds, removals and depth changes of listed objects in a random mix: the
// order always equals the walking list's, also after depth changes leave the
// list unsorted and later ones sort it again.
TEST(GameObjectListTest, OrderFollowsTheWalkThroughAddsRemovalsAndDepthChanges) {
  for (const int depths : {1, 3, 40}) {
    std::mt19937 random(static_cast<uint32_t>(depths));
    std::vector<std::unique_ptr<TextObject>> objects;
    for (int i = 0; i < 120; ++i)
      objects.push_back(std::make_unique<TextObject>("o" + std::to_string(i), "courier", 10));
    GameObjectList list;
    WalkingList model;
    std::vector<bool> listed(objects.size(), false);
    for (int step = 0; step < 3000; ++step) {
      const size_t i = random() % objects.size();
      TextObject& object = *objects[i];
      const int z = static_cast<int>(random() % static_cast<uint32_t>(depths)) - 1;
      switch (random() % 4) {
        case 0:
        case 1:
          if (listed[i]) break;
          object.SetZ(z);
          list.Add(&object);
          model.Add(&object);
          listed[i] = true;
          break;
        case 2:
          list.Remove(&object);
          model.Remove(&object);
          listed[i] = false;
          break;
        default:
          object.SetZ(z);
          break;
      }
      ASSERT_EQ(Order(list), model.Order()) << "depths " << depths << ", step " << step;
      ASSERT_EQ(list.Contains(&object), listed[i]);
      ASSERT_EQ(list.FindByName(("O" + std::to_string(i)).c_str()), listed[i] ? &object : nullptr);
    }
  }
}

TEST(GameObjectListTest, DuplicateNamesAreFatalAlsoInAnotherCase) {
  TextObject first("Door", "courier", 10);
  TextObject second("DOOR", "courier", 10);
  GameObjectList list;
  list.Add(&first);
  try {
    list.Add(&second);
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Error: Object with duplicate name 'DOOR'\n");
  }
  EXPECT_EQ(list.GetCount(), 1u);
  // Once the first is gone the name is free again.
  list.Remove(&first);
  list.Add(&second);
  EXPECT_EQ(list.FindByName("door"), &second);
}

// A deleted object leaves every list that holds it, so no walk meets it.
TEST(GameObjectListTest, ADeletedObjectLeavesItsLists) {
  GameObjectList nodeList;
  GameObjectList otherList;
  auto doomed = std::make_unique<TextObject>("doomed", "courier", 10);
  TextObject kept("kept", "courier", 10);
  for (GameObjectList* list : {&nodeList, &otherList}) {
    list->Add(doomed.get());
    list->Add(&kept);
  }
  doomed.reset();
  for (GameObjectList* list : {&nodeList, &otherList}) {
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->FindByName("doomed"), nullptr);
    list->UpdateAll();
  }
}

// An owning list deletes its objects, which also leave the other lists.
TEST(GameObjectListTest, AnOwningListDeletesItsObjects) {
  GameObjectList nodeList;
  {
    GameObjectList particles(true);
    auto* particle = new TextObject("particle", "courier", 10);
    particles.Add(particle);
    nodeList.Add(particle);
  }
  EXPECT_EQ(nodeList.GetCount(), 0u);
}

}  // namespace
