/*
 * Keeps a set of named children and makes their bounds, hit tests, traversal and rendering act as
 * one node. The map key, the child's own name and its parent link must agree, so adding, removing
 * and renaming change them together. Each change to the set marks this group and those above it
 * dirty. Rendering goes down through each child's Render, which fills that child's screen cache
 * before its drawables are collected.
 */
#include "QelSDK/src/scene/SceneObjectGroup.h"

#include <atomic>

#include "QelSDK/src/scene/RenderList.h"
#include "QelSDK/src/scene/SceneVisitor.h"

namespace Qel {
namespace {

// The automatic-name counter shared by every group of the run.
std::atomic<uint64_t> automaticNameCounter{0};

}  // namespace

SceneObjectGroup::~SceneObjectGroup() {
  for (auto& [name, child] : children_) {
    if (child && child->parent_ == this) child->parent_ = nullptr;
  }
}

void SceneObjectGroup::ComputeContentBounds(Box3& out) {
  out = Box3();
  for (auto& [name, child] : children_) {
    // IsVisible looks at the groups above too, so while this group or one above it is hidden, no
    // child counts and the box stays empty.
    if (child->IsVisible()) out.Union(child->GetParentBounds());
  }
}

Box3 SceneObjectGroup::ComputeScreenBounds() {
  Box3 box;
  for (auto& [name, child] : children_) {
    if (child->IsVisible()) box.Union(child->GetScreenBounds());
  }
  return box;
}

bool SceneObjectGroup::HitTest(const CollisionBounds& region, SceneObjectList& out, const SceneObject* exclude) {
  if (IsHitTestEnabled()) return SceneObject::HitTest(region, out, exclude);
  for (auto& [name, child] : children_) child->HitTest(region, out, exclude);
  return !out.empty();
}

std::string SceneObjectGroup::ResolveChildName(const std::string& requested) const {
  std::string name = requested;
  // "_a" has two characters and is kept, while "_12" is cleared and replaced by the next counter
  // value.
  if (name.size() >= 3 && name[0] == '_') name.clear();
  if (!name.empty()) return name;
  // Automatic names never clash with a child of this group.
  do {
    name = "_" + std::to_string(++automaticNameCounter);
  } while (children_.count(name) != 0);
  return name;
}

void SceneObjectGroup::AddChild(const SceneObjectPtr& child) {
  if (!child || child->parent_ == this || child.get() == this) return;
  // A group cannot become a child of its own descendant.
  for (const SceneObject* above = this; above; above = above->parent_) {
    if (above == child.get()) return;
  }
  const std::string name = ResolveChildName(child->name_);
  // The name is checked before the old parent is touched, so a refused child stays where it was.
  if (children_.count(name) != 0) return;
  SceneObjectPtr keep = child;  // the old parent may hold the last other reference
  // This must come before the renaming below, since the old parent finds the child by its old
  // name. It also clears the parent link and marks the old group dirty.
  if (child->parent_) child->parent_->RemoveChild(child->name_);
  child->name_ = name;
  child->parent_ = this;
  children_.emplace(name, std::move(keep));
  SetBoundsDirty(true);
}

bool SceneObjectGroup::RemoveChild(const std::string& name) {
  auto entry = children_.find(name);
  if (entry == children_.end() || entry->second->name_ != name) return false;
  // Holding the child here keeps it alive past the erase, so its parent link can still be cleared
  // if the map had the last reference.
  SceneObjectPtr child = std::move(entry->second);
  children_.erase(entry);
  child->parent_ = nullptr;
  SetBoundsDirty(true);
  return true;
}

void SceneObjectGroup::RemoveAllChildren() {
  ChildMap children;
  // The group is already empty when the children are released, which happens as the local map goes
  // out of scope.
  children.swap(children_);
  for (auto& [name, child] : children) child->parent_ = nullptr;
  SetBoundsDirty(true);
}

SceneObjectPtr SceneObjectGroup::FindChild(const std::string& name) const {
  auto entry = children_.find(name);
  if (entry == children_.end() || entry->second->name_ != name) return nullptr;
  return entry->second;
}

void SceneObjectGroup::Accept(SceneVisitor& visitor) { visitor.VisitGroup(*this); }

void SceneObjectGroup::AcceptChildren(SceneVisitor& visitor) {
  for (auto& [name, child] : children_) child->Traverse(visitor);
}

void SceneObjectGroup::SetChildWorldPosition(SceneObject& child, const Point3& worldPoint) {
  SceneObject::SetChildWorldPosition(child, worldPoint);
}

Point3 SceneObjectGroup::GetChildWorldPosition(const SceneObject& child) const {
  return SceneObject::GetChildWorldPosition(child);
}

bool SceneObjectGroup::CollectDrawables(const Box3& clip, RenderList& list) {
  // A group outside the clip skips its whole subtree. The cached box is the union Render stored
  // just before calling this.
  if ((CachedScreenBounds() & clip).IsEmpty()) return false;
  for (auto& [name, child] : children_) child->Render(clip, list);
  return true;
}

}  // namespace Qel
