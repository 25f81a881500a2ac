/*
 * Gives a scene node its place, bounds cache, visibility and render pass, largely by asking up the
 * parent chain. World positions and screen mappings climb through parent_ until a class answers
 * them itself; a root that does not override them leaves coordinates unchanged. Changes climb the
 * same way as dirty flags, and a dirty content box is worked out again when it is next read.
 * Render fills the screen cache that CollectDrawables reads, so that hook depends on being run
 * from it.
 */
#include "QelSDK/src/scene/SceneObject.h"

#include "QelSDK/src/scene/RenderList.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"

namespace Qel {

SceneObject::~SceneObject() = default;

SceneWorld* SceneObject::GetWorld() { return parent_ ? parent_->GetWorld() : nullptr; }

Box3 SceneObject::GetAnchoredBounds() { return ContentBounds() - origin_; }

// With content x from 0 to 20, origin 5 and position 100, the anchored box runs from -5 to 15 and
// this one from 95 to 115.
Box3 SceneObject::GetParentBounds() { return GetAnchoredBounds() + position_; }

Box3 SceneObject::GetWorldBounds() { return GetAnchoredBounds() + GetWorldPosition(); }

Box3 SceneObject::ComputeScreenBounds() {
  Box3 box = GetWorldBounds();
  WorldBoxToScreen(box);
  return box;
}

void SceneObject::WorldBoxToScreen(Box3& box) {
  if (parent_) parent_->WorldBoxToScreen(box);
}

void SceneObject::WorldPointToScreen(Point3& point) {
  if (parent_) parent_->WorldPointToScreen(point);
}

void SceneObject::ScreenBoxToWorld(Box3& box) {
  if (parent_) parent_->ScreenBoxToWorld(box);
}

void SceneObject::ScreenPointToWorld(Point3& point) {
  if (parent_) parent_->ScreenPointToWorld(point);
}

bool SceneObject::HitTest(const CollisionBounds& region, SceneObjectList& out, const SceneObject* exclude) {
  if (!hitTestEnabled_ || this == exclude) return false;
  if (!region.IntersectsMoved(collisionBounds_, GetWorldPosition() - origin_)) return false;
  out.push_back(this);
  return true;
}

void SceneObject::AddChild(const SceneObjectPtr&) {}
bool SceneObject::RemoveChild(const std::string&) { return false; }
void SceneObject::RemoveAllChildren() {}
SceneObjectPtr SceneObject::FindChild(const std::string&) const { return nullptr; }
void SceneObject::AcceptChildren(SceneVisitor&) {}

void SceneObject::Traverse(SceneVisitor& visitor) {
  AcceptChildren(visitor);
  Accept(visitor);
}

void SceneObject::SetChildWorldPosition(SceneObject& child, const Point3& worldPoint) {
  // Inverse of GetChildWorldPosition: with this object at world x 100 and origin 10, world x 150
  // gives the child position 60, and 100 + 60 - 10 is 150 again.
  child.SetPosition(worldPoint - GetWorldPosition() + origin_);
}

Point3 SceneObject::GetChildWorldPosition(const SceneObject& child) const {
  return GetWorldPosition() + child.position_ - origin_;
}

bool SceneObject::QueryChildCollisions(SceneObject& child, const Point3& offset, SceneObjectList& out) {
  return parent_ ? parent_->QueryChildCollisions(child, offset, out) : false;
}

void SceneObject::Draw(DrawingSurface*, const Box3&, const Point&) {}

bool SceneObject::SetName(const std::string& name) {
  if (name == name_) return true;
  SceneObjectGroup* group = parent_;
  if (!group) {
    name_ = name;
    return true;
  }
  // A name a sibling holds is refused as asked, before a reserved name turns
  // into an automatic one.
  if (group->children_.count(name) != 0) return false;
  // The resolved name is free in the group: a plain name passed the test above, and an automatic
  // one skips names already held. The emplace below therefore cannot fail and drop the object.
  const std::string resolved = group->ResolveChildName(name);
  auto entry = group->children_.find(name_);
  if (entry == group->children_.end() || entry->second.get() != this) return false;
  // Re-key in place: the object never leaves its group, so no owner is lost.
  SceneObjectPtr self = std::move(entry->second);
  group->children_.erase(entry);
  name_ = resolved;
  group->children_.emplace(resolved, std::move(self));
  return true;
}

void SceneObject::Show() {
  if (visible_) return;
  visible_ = true;
  // The parent's content box counts visible children, so it is the parent that goes stale; this
  // object's own content has not changed.
  if (parent_) parent_->SetBoundsDirty(true);
}

void SceneObject::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (parent_) parent_->SetBoundsDirty(true);
}

bool SceneObject::IsVisible() const {
  for (const SceneObject* object = this; object; object = object->parent_) {
    if (!object->visible_) return false;
  }
  return true;
}

void SceneObject::RefreshBounds() {
  Box3 bounds;
  ComputeContentBounds(bounds);
  contentBounds_ = bounds;
  boundsDirty_ = false;
}

void SceneObject::SetBoundsDirty(bool dirty) {
  if (!dirty) {
    boundsDirty_ = false;
    return;
  }
  // Up to the first group that is already dirty: everything above it is too.
  for (SceneObject* object = this; object; object = object->parent_) {
    // The test skips the starting object, which may be dirty below a clean parent, as a hidden
    // child is when the parent's refresh passed it over.
    if (object != this && object->boundsDirty_) break;
    object->boundsDirty_ = true;
  }
}

void SceneObject::SetOrigin(const Point3& origin) {
  if (origin == origin_) return;
  origin_ = origin;
  // The origin is applied after the cached content box is read, so this object's cache stays valid
  // and the parent's does not.
  if (parent_) parent_->SetBoundsDirty(true);
}

void SceneObject::SetPosition(const Point3& position) {
  if (position == position_) return;
  position_ = position;
  if (parent_) parent_->SetBoundsDirty(true);
}

void SceneObject::SetWorldPosition(const Point3& worldPoint) {
  if (parent_) {
    parent_->SetChildWorldPosition(*this, worldPoint);
  } else {
    SetPosition(worldPoint);
  }
}

Point3 SceneObject::GetWorldPosition() const { return parent_ ? parent_->GetChildWorldPosition(*this) : position_; }

Point3 SceneObject::GetScreenPosition() {
  if (renderCached_) return screenPosition_;
  Point3 point = GetWorldPosition();
  WorldPointToScreen(point);
  return point;
}

Box3 SceneObject::GetScreenBounds() { return renderCached_ ? screenBounds_ : ComputeScreenBounds(); }

CollisionBounds SceneObject::GetWorldCollisionBounds() const {
  return collisionBounds_.Translated(GetWorldPosition() - origin_);
}

bool SceneObject::QueryCollisionsAt(const Point3& offset, SceneObjectList& out) {
  // Hit tests append and report whether the list is non-empty, so leftovers from an earlier query
  // would count as collisions.
  out.clear();
  return parent_ ? parent_->QueryChildCollisions(*this, offset, out) : false;
}

bool SceneObject::Render(const Box3& clip, RenderList& list) {
  if (visible_) {
    Point3 point = GetWorldPosition();
    WorldPointToScreen(point);
    screenPosition_ = point;
    renderCached_ = true;
    // The position is stored and the flag set before this call because a drawable's screen bounds
    // are built from GetScreenPosition, which then returns the stored point instead of climbing
    // the parents again.
    screenBounds_ = ComputeScreenBounds();
    CollectDrawables(clip, list);
    renderCached_ = false;
  }
  // This speaks for the whole list: a hidden object still returns true when earlier objects have
  // already been added.
  return !list.IsEmpty();
}

}  // namespace Qel
