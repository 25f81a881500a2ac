/*
 * Exercises the scene graph without a display: groups hold named children, a world converts
 * between world and screen coordinates, and a scene sorts, clips and draws what is visible. Test
 * drawables have a fixed box and write each draw to a log, so draw order, clip and position are
 * read from that log with a null drawing surface. The remaining tests query the graph directly for
 * names, parents, bounds, hits and visiting order. Groups share ownership of their children, and
 * an object must be under a world before it can collide with anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/scene/RenderList.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneDrawable.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "QelSDK/src/scene/SceneVisitor.h"
#include "QelSDK/src/scene/SceneWorld.h"

namespace {

using namespace Qel;

// A drawable of a fixed content box that logs its draws.
class Block : public SceneDrawable {
 public:
  struct Drawn {
    std::string name;
    Box3 clip;
    Point at;
  };

  // The log is borrowed and has to outlive every draw; null turns logging off. An empty name is
  // allowed, and a group replaces it when the block is added.
  Block(const std::string& name, const Box3& content, std::vector<Drawn>* log = nullptr)
      : content_(content), log_(log) {
    SetName(name);
  }
  void ComputeContentBounds(Box3& out) override { out = content_; }
  void Draw(DrawingSurface*, const Box3& clip, const Point& at) override {
    if (log_) log_->push_back({GetName(), clip, at});
  }
  void SetContent(const Box3& content) {
    content_ = content;
    // Bounds are cached, so a change of content must mark them dirty; otherwise the parents would
    // go on using the old box.
    SetBoundsDirty(true);
  }

 private:
  Box3 content_;
  std::vector<Drawn>* log_;
};

std::shared_ptr<Block> MakeBlock(const std::string& name, int w, int h, std::vector<Block::Drawn>* log = nullptr) {
  // The box starts at the local origin and has no depth, so a block's z position alone decides
  // where it lies in depth.
  return std::make_shared<Block>(name, Box3(0, 0, 0, w, h, 0), log);
}

std::vector<std::string> Names(const std::vector<Block::Drawn>& log) {
  std::vector<std::string> names;
  for (const auto& entry : log) names.push_back(entry.name);
  return names;
}

// The view is 800 by 600 and also limited in depth, from 0 to 10000.
const Box3 kView(0, 0, 0, 800, 600, 10000);

TEST(SceneGroup, AutomaticNamesAndReservedNames) {
  auto group = std::make_shared<SceneObjectGroup>();
  auto first = MakeBlock("", 1, 1);
  auto second = MakeBlock("", 1, 1);
  group->AddChild(first);
  group->AddChild(second);
  ASSERT_EQ(first->GetName().front(), '_');
  // The number is read from the first child and not assumed, so the test does not depend on where
  // the numbering stands. It only requires that numbers follow each other.
  const int a = std::stoi(first->GetName().substr(1));
  EXPECT_EQ(second->GetName(), "_" + std::to_string(a + 1));

  // A given name that starts with an underscore and has three or more characters is reserved, so
  // "_12" gives way to the next automatic name. The shorter "_a" and "_" are kept.
  auto reserved = MakeBlock("_12", 1, 1);
  group->AddChild(reserved);
  EXPECT_EQ(reserved->GetName(), "_" + std::to_string(a + 2));
  for (const char* kept : {"_a", "_"}) {
    auto child = MakeBlock(kept, 1, 1);
    group->AddChild(child);
    EXPECT_EQ(child->GetName(), kept);
    EXPECT_EQ(child->GetParent(), group.get());
  }
}

TEST(SceneGroup, AutomaticNamesNeverClashWithKeptNames) {
  // "_1" to "_9" are kept as given, so they can stand where an automatic name would fall.
  auto group = std::make_shared<SceneObjectGroup>();
  for (int k = 1; k <= 9; ++k) group->AddChild(MakeBlock("_" + std::to_string(k), 1, 1));
  std::vector<std::shared_ptr<Block>> unnamed;
  for (int k = 0; k < 10; ++k) {
    unnamed.push_back(MakeBlock("", 1, 1));
    group->AddChild(unnamed.back());
  }
  // Nine kept names plus ten automatic ones. Adding under a taken name is refused, so a clash
  // would lower this count; the lookup below also shows that each name leads to its own block.
  EXPECT_EQ(group->GetChildCount(), 19u);
  for (auto& child : unnamed) EXPECT_EQ(group->FindChild(child->GetName()), child);
}

TEST(SceneGroup, AddingUnderATakenNameChangesNothing) {
  auto one = std::make_shared<SceneObjectGroup>();
  auto two = std::make_shared<SceneObjectGroup>();
  auto a = MakeBlock("door", 1, 1);
  auto b = MakeBlock("door", 1, 1);
  one->AddChild(a);
  two->AddChild(b);
  // The name is taken in the first group, so the move is refused as a whole. The block must not
  // have left its old group by then, or it would end up in neither.
  one->AddChild(b);
  EXPECT_EQ(one->FindChild("door"), a);
  EXPECT_EQ(two->FindChild("door"), b);
  EXPECT_EQ(b->GetParent(), two.get());

  // Moving to another group under a free name removes it from the old one.
  auto c = MakeBlock("lamp", 1, 1);
  two->AddChild(c);
  one->AddChild(c);
  EXPECT_EQ(c->GetParent(), one.get());
  EXPECT_FALSE(two->HasChild("lamp"));
  EXPECT_FALSE(one->RemoveChild("nothing"));
}

TEST(SceneGroup, GroupCannotHoldItselfOrItsAncestor) {
  auto outer = std::make_shared<SceneObjectGroup>();
  auto inner = std::make_shared<SceneObjectGroup>();
  outer->AddChild(inner);
  // Accepting this would close a cycle in which each group owns the other and neither could be
  // freed. The same holds for a group added to itself.
  inner->AddChild(outer);
  outer->AddChild(outer);
  EXPECT_EQ(outer->GetParent(), nullptr);
  EXPECT_EQ(inner->GetChildCount(), 0u);
}

TEST(SceneRename, RenamingKeepsTheObjectInItsGroup) {
  auto group = std::make_shared<SceneObjectGroup>();
  auto a = MakeBlock("a", 1, 1);
  auto b = MakeBlock("b", 1, 1);
  group->AddChild(a);
  group->AddChild(b);

  // A refused rename returns false and leaves both the name and the lookup by name untouched.
  EXPECT_FALSE(a->SetName("b"));
  EXPECT_EQ(a->GetName(), "a");
  EXPECT_EQ(group->FindChild("a"), a);

  EXPECT_TRUE(a->SetName("c"));
  // The group finds children by name, so a rename has to move the entry as well: the new name
  // leads to the same object and the old one to nothing.
  EXPECT_EQ(group->FindChild("c"), a);
  EXPECT_FALSE(group->HasChild("a"));
  EXPECT_EQ(a->GetParent(), group.get());

  // A reserved name becomes an automatic name, and the object stays.
  EXPECT_TRUE(a->SetName("_reserved"));
  EXPECT_EQ(a->GetName().front(), '_');
  EXPECT_NE(a->GetName(), "_reserved");
  EXPECT_EQ(group->FindChild(a->GetName()), a);
  EXPECT_EQ(group->GetChildCount(), 2u);

  // The automatic name a sibling holds is refused like any other held name,
  // although a reserved name (three characters or more) alone would have given
  // a fresh automatic one.
  while (a->GetName().size() < 3) ASSERT_TRUE(a->SetName("_reserved"));
  // By now the name has at least three characters, as in "_10", so it is both reserved and held by
  // a sibling. Being held is what counts.
  const std::string held = a->GetName();
  EXPECT_FALSE(b->SetName(held));
  EXPECT_EQ(b->GetName(), "b");
  EXPECT_EQ(group->FindChild("b"), b);
  EXPECT_EQ(group->FindChild(held), a);

  // The last owner is the group: renaming must not free the object.
  std::weak_ptr<Block> watch = b;
  // From here on only the group owns the block. The lock() below keeps it alive just for the
  // rename itself, so the check after it shows whether the group still holds it.
  b.reset();
  ASSERT_FALSE(watch.expired());
  EXPECT_TRUE(watch.lock()->SetName("renamed"));
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(group->HasChild("renamed"));
}

TEST(SceneGroup, DestroyedGroupReleasesItsChildren) {
  auto child = MakeBlock("c", 1, 1);
  {
    auto group = std::make_shared<SceneObjectGroup>();
    group->AddChild(child);
  }
  // The child outlives its group here, so its link to the parent has to be cleared when the group
  // goes, or it would point at freed memory.
  EXPECT_EQ(child->GetParent(), nullptr);
}

TEST(SceneCoordinates, ChildWorldPositionUnderAnAnchoredGroup) {
  SceneWorld world;
  auto group = std::make_shared<SceneObjectGroup>();
  world.AddChild(group);
  group->SetOrigin(Point3(5, 5, 0));
  group->SetWorldPosition(100, 100, 0);
  auto child = MakeBlock("c", 10, 10);
  group->AddChild(child);
  child->SetWorldPosition(110, 120, 0);
  // The group's origin point sits at its position, so a child's world position is 100 - 5 + its
  // own. Solved for x that gives 110 - 100 + 5 = 15, and for y 120 - 100 + 5 = 25.
  EXPECT_EQ(child->GetPosition(), Point3(15, 25, 0));
  EXPECT_EQ(child->GetWorldPosition(), Point3(110, 120, 0));
}

TEST(SceneCoordinates, MovingTheWorldScrollsTheScreen) {
  SceneWorld world;
  auto child = MakeBlock("c", 10, 10);
  world.AddChild(child);
  child->SetWorldPosition(300, 50, 7);
  // Moving the world changes no world coordinates. Screen positions are world positions plus this
  // offset, so 300 - 200 = 100, and ScreenPointToWorld undoes that in place.
  world.SetPosition(Point3(-200, 0, 0));
  EXPECT_EQ(child->GetWorldPosition(), Point3(300, 50, 7));
  EXPECT_EQ(child->GetScreenPosition(), Point3(100, 50, 7));
  EXPECT_EQ(child->GetScreenBounds(), Box3(100, 50, 7, 110, 60, 7));
  Point3 back(100, 50, 7);
  world.ScreenPointToWorld(back);
  EXPECT_EQ(back, Point3(300, 50, 7));
}

TEST(SceneBounds, GroupBoundsFollowChildrenAndVisibility) {
  SceneWorld world;
  auto group = std::make_shared<SceneObjectGroup>();
  world.AddChild(group);
  auto a = MakeBlock("a", 10, 10);
  auto b = MakeBlock("b", 20, 5);
  group->AddChild(a);
  group->AddChild(b);
  a->SetPosition(Point3(10, 10, 0));
  b->SetPosition(Point3(50, 0, 0));
  // The union of a, at 10 to 20 on both axes, and b, at 50 to 70 by 0 to 5.
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 0, 0, 70, 20, 0));

  // Showing and hiding alone refresh the cached bounds, up to the world.
  b->Hide();
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 10, 0, 20, 20, 0));
  EXPECT_EQ(world.GetContentBounds(), Box3(10, 10, 0, 20, 20, 0));
  b->Show();
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 0, 0, 70, 20, 0));
  EXPECT_EQ(world.GetContentBounds(), Box3(10, 0, 0, 70, 20, 0));
  b->SetContent(Box3(0, 0, 0, 30, 5, 0));
  // b now spans 50 to 80. The new size reaches the group with no call on the group itself.
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 0, 0, 80, 20, 0));

  // So do adding and removing.
  auto c = MakeBlock("c", 5, 5);
  c->SetPosition(Point3(100, 100, 0));
  group->AddChild(c);
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 0, 0, 105, 105, 0));
  EXPECT_TRUE(group->RemoveChild("b"));
  EXPECT_EQ(group->GetContentBounds(), Box3(10, 10, 0, 105, 105, 0));
  group->RemoveAllChildren();
  EXPECT_TRUE(group->GetContentBounds().IsEmpty());
  // The block keeps its position of (10, 10) while outside a group, which the numbers below rely
  // on.
  group->AddChild(a);

  // An origin anchors the content: the parent bounds move the other way.
  a->SetOrigin(Point3(5, 5, 0));
  // The origin is subtracted: 10 - 5 = 5 and 5 + 10 = 15.
  EXPECT_EQ(a->GetParentBounds(), Box3(5, 5, 0, 15, 15, 0));
}

class SceneRender : public ::testing::Test {
 protected:
  // Creates a block that writes to the fixture's log and places it in the given group; x, y and z
  // are relative to that group.
  std::shared_ptr<Block> Add(SceneObjectGroup& group, const std::string& name, int x, int y, int z, int w = 10,
                             int h = 10, int layer = 0) {
    auto block = MakeBlock(name, w, h, &log);
    group.AddChild(block);
    block->SetPosition(Point3(x, y, z));
    block->SetLayer(layer);
    return block;
  }

  Scene scene;
  std::vector<Block::Drawn> log;
};

TEST_F(SceneRender, SortsByLayerThenDepthThenTreeOrder) {
  SceneWorld& world = *scene.GetWorld();
  Add(world, "a", 0, 0, 5);
  Add(world, "b", 0, 0, 1);
  Add(world, "c", 0, 0, 9, 10, 10, -1);
  Add(world, "n10", 0, 0, 3);
  Add(world, "n2", 0, 0, 3);
  scene.Draw(nullptr, kView, Point());
  // Layer -1 comes first although its depth of 9 is the largest. Within layer 0 depth rises from 1
  // to 5, and the tie at 3 goes to "n10", which precedes "n2" as a string though not as a number.
  EXPECT_EQ(Names(log), (std::vector<std::string>{"c", "b", "n10", "n2", "a"}));
}

TEST_F(SceneRender, EqualKeysDrawInGroupNameOrder) {
  SceneWorld& world = *scene.GetWorld();
  auto groupB = std::make_shared<SceneObjectGroup>();
  auto groupA = std::make_shared<SceneObjectGroup>();
  // The groups are named before they are added and go in as b, then a. With equal layers and
  // depths the draw order follows the names at each level, so a's children w and y come before b's
  // x.
  groupB->SetName("b");
  groupA->SetName("a");
  world.AddChild(groupB);
  world.AddChild(groupA);
  Add(*groupB, "x", 0, 0, 0);
  Add(*groupA, "y", 0, 0, 0);
  Add(*groupA, "w", 0, 0, 0);
  scene.Draw(nullptr, kView, Point());
  EXPECT_EQ(Names(log), (std::vector<std::string>{"w", "y", "x"}));
}

TEST_F(SceneRender, HiddenParentHidesItsChildren) {
  SceneWorld& world = *scene.GetWorld();
  auto group = std::make_shared<SceneObjectGroup>();
  world.AddChild(group);
  auto child = Add(*group, "child", 0, 0, 0);
  group->Hide();
  // IsShown reports the object's own flag, while IsVisible also takes its parents into account;
  // drawing goes by the latter.
  EXPECT_TRUE(child->IsShown());
  EXPECT_FALSE(child->IsVisible());
  scene.Draw(nullptr, kView, Point());
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneRender, PartlyVisibleDrawableIsClipped) {
  SceneWorld& world = *scene.GetWorld();
  Add(world, "edge", 790, -4, 0, 20, 10);
  Add(world, "touching", 800, 100, 0, 20, 10);  // meets the view along x = 800 only
  Add(world, "outside", 900, 100, 0);
  Add(world, "tooDeep", 10, 10, 20000);
  scene.Draw(nullptr, kView, Point(3, 4));
  ASSERT_EQ(Names(log), (std::vector<std::string>{"edge"}));
  // The clip is in the block's own coordinates. It lies at 790 to 810 by -4 to 6, of which 790 to
  // 800 by 0 to 6 is in view, leaving 0 to 10 by 4 to 10.
  EXPECT_EQ(log[0].clip, Box3(0, 4, 0, 10, 10, 0));
  // The position given is where the clip's corner lands, not the block's corner: (790, 0) plus the
  // draw offset (3, 4).
  EXPECT_EQ(log[0].at, Point(793, 4));
}

TEST_F(SceneRender, ScrolledWorldDrawsAtScreenPositions) {
  SceneWorld& world = *scene.GetWorld();
  Add(world, "far", 1000, 20, 0);
  // At x = 1000 the block lies outside the view; the scroll brings it to 700, so culling has to
  // use screen positions.
  world.SetPosition(Point3(-300, 0, 0));
  scene.Draw(nullptr, kView, Point());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].at, Point(700, 20));
}

TEST(SceneHitTest, FindsEnabledObjectsWhateverTheirVisibility) {
  SceneWorld world;
  auto a = MakeBlock("a", 10, 10);
  auto b = MakeBlock("b", 10, 10);
  auto c = MakeBlock("c", 10, 10);
  for (auto& block : {a, b, c}) {
    world.AddChild(block);
    block->SetCollisionBounds([] {
      CollisionBounds bounds;
      bounds.SetBox(Box3(0, 0, 0, 10, 10, 0));
      return bounds;
    }());
  }
  a->EnableHitTest();
  b->EnableHitTest();
  b->Hide();
  a->SetPosition(Point3(0, 0, 0));
  b->SetPosition(Point3(5, 5, 0));
  c->SetPosition(Point3(5, 5, 0));

  CollisionBounds probe;
  // The probe lies inside all three boxes: a covers 0 to 10, b and c cover 5 to 15. Only c is left
  // out, as hit testing was never enabled for it, while the hidden b still counts.
  probe.SetBox(Box3(6, 6, 0, 7, 7, 0));
  SceneObjectList found;
  EXPECT_TRUE(world.HitTest(probe, found, nullptr));
  EXPECT_EQ(found, (SceneObjectList{a.get(), b.get()}));

  found.clear();
  // The last argument names an object to skip, which lets a search start from an object without
  // finding itself.
  EXPECT_TRUE(world.HitTest(probe, found, a.get()));
  EXPECT_EQ(found, (SceneObjectList{b.get()}));

  // Collision query of a against the rest.
  EXPECT_TRUE(a->QueryCollisions(found));
  EXPECT_EQ(found, (SceneObjectList{b.get()}));
  // Tests a as if it stood at x = 100, far from b; a miss also empties the list.
  EXPECT_FALSE(a->QueryCollisionsAt(Point3(100, 0, 0), found));
  EXPECT_TRUE(found.empty());
}

TEST(SceneHitTest, EnabledGroupAnswersForItsChildren) {
  SceneWorld world;
  auto group = std::make_shared<SceneObjectGroup>();
  world.AddChild(group);
  auto child = MakeBlock("child", 10, 10);
  group->AddChild(child);
  CollisionBounds box;
  box.SetBox(Box3(0, 0, 0, 10, 10, 0));
  child->SetCollisionBounds(box);
  child->EnableHitTest();
  group->SetCollisionBounds(box);
  group->SetPosition(Point3(50, 50, 0));

  CollisionBounds probe;
  probe.SetBox(Box3(52, 52, 0, 53, 53, 0));
  SceneObjectList found;
  // The group has a box of its own, but hit testing is off for it, so the search goes on to the
  // child, whose box lies at 50 to 60 in the world.
  EXPECT_TRUE(world.HitTest(probe, found, nullptr));
  EXPECT_EQ(found, (SceneObjectList{child.get()}));

  group->EnableHitTest();
  found.clear();
  EXPECT_TRUE(world.HitTest(probe, found, nullptr));
  // Once enabled, the group is reported in place of its child, not in addition to it.
  EXPECT_EQ(found, (SceneObjectList{group.get()}));
}

TEST(SceneHitTest, OutsideAWorldNothingCollides) {
  auto lone = MakeBlock("lone", 10, 10);
  CollisionBounds box;
  box.SetBox(Box3(0, 0, 0, 10, 10, 0));
  lone->SetCollisionBounds(box);
  lone->EnableHitTest();
  // The list starts out filled to show that it is emptied even when there is no world to search.
  SceneObjectList found{lone.get()};
  EXPECT_FALSE(lone->QueryCollisions(found));
  EXPECT_TRUE(found.empty());
}

TEST(SceneVisit, ChildrenAreVisitedBeforeTheirGroup) {
  struct Recorder : SceneVisitor {
    void VisitDrawable(SceneDrawable& d) override { order.push_back(d.GetName()); }
    void VisitGroup(SceneObjectGroup& g) override { order.push_back("group " + g.GetName()); }
    void VisitWorld(SceneWorld&) override { order.push_back("world"); }
    std::vector<std::string> order;
  } recorder;
  SceneWorld world;
  auto group = std::make_shared<SceneObjectGroup>();
  group->SetName("g");
  world.AddChild(group);
  group->AddChild(MakeBlock("x", 1, 1));
  world.AddChild(MakeBlock("a", 1, 1));
  world.Traverse(recorder);
  // Siblings are visited in name order, so "a" precedes the group "g" although it was added later.
  // Each group follows its own children, and the world comes last.
  EXPECT_EQ(recorder.order, (std::vector<std::string>{"a", "x", "group g", "world"}));
}

}  // namespace
