#pragma once
// A named node of a scene graph: groups (SceneObjectGroup, SceneWorld) hold
// children by name through shared pointers; leaves are drawables (sprites,
// static texts). Every object has a position in its parent's space, an origin
// (the local point placed at that position), a layer and a depth (z) that
// order drawing, optional collision bounds for hit tests and collision
// queries, and a cached content box that is recomputed only after a change.
//
// Coordinate spaces: local (content), anchored (local - origin), parent
// (anchored + position), world (see GetWorldPosition) and screen (the world's
// mapping: world + the world's own position).
//
// Requests that cannot be met are refused silently (false, null, nothing);
// nothing here throws. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/CollisionBounds.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Point3.h"

namespace Qel {

class DrawingSurface;
class RenderList;
class SceneObject;
class SceneObjectGroup;
class SceneVisitor;
class SceneWorld;

using SceneObjectPtr = std::shared_ptr<SceneObject>;
// The objects found by a hit test or collision query (not owned).
using SceneObjectList = std::vector<SceneObject*>;

class SceneObject {
 public:
  SceneObject() = default;
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // The world above this object; null when it is not under one.
  virtual SceneWorld* GetWorld();

  // The content box in local coordinates.
  virtual void ComputeContentBounds(Box3& out) = 0;
  // Content bounds - origin.
  virtual Box3 GetAnchoredBounds();
  // Anchored bounds + position.
  virtual Box3 GetParentBounds();
  // Anchored bounds + world position.
  virtual Box3 GetWorldBounds();
  // The screen box, computed now (GetScreenBounds reads the render pass's cache).
  virtual Box3 ComputeScreenBounds();

  // World <-> screen mapping: forwarded to the parent, unchanged at a root that
  // is not a world.
  virtual void WorldBoxToScreen(Box3& box);
  virtual void WorldPointToScreen(Point3& point);
  virtual void ScreenBoxToWorld(Box3& box);
  virtual void ScreenPointToWorld(Point3& point);

  // Appends to `out` every object under this one (this one included) that has
  // hit testing enabled, is not `exclude` and whose world collision bounds meet
  // the region. Visibility plays no part. True when `out` is not empty.
  virtual bool HitTest(const CollisionBounds& region, SceneObjectList& out, const SceneObject* exclude);

  // Children (nothing, false or null for a leaf).
  virtual void AddChild(const SceneObjectPtr& child);
  virtual bool RemoveChild(const std::string& name);
  virtual void RemoveAllChildren();
  virtual SceneObjectPtr FindChild(const std::string& name) const;
  bool HasChild(const std::string& name) const { return FindChild(name) != nullptr; }

  virtual void Accept(SceneVisitor& visitor) = 0;
  virtual void AcceptChildren(SceneVisitor& visitor);
  // AcceptChildren, then Accept: children are visited before their group.
  void Traverse(SceneVisitor& visitor);

  // Placing a child of this group (ordinary groups and the world differ).
  virtual void SetChildWorldPosition(SceneObject& child, const Point3& worldPoint);
  virtual Point3 GetChildWorldPosition(const SceneObject& child) const;
  // The child's world collision bounds moved by offset, against the whole world
  // with the child excluded; forwarded up to the world, false at a root.
  virtual bool QueryChildCollisions(SceneObject& child, const Point3& offset, SceneObjectList& out);

  // Puts the visible drawables under this object that meet the clip on the list.
  virtual bool CollectDrawables(const Box3& clip, RenderList& list) = 0;
  // Draws the part `clip` (anchored space, relative to the screen position) at
  // `at` on the target. Nothing by default.
  virtual void Draw(DrawingSurface* target, const Box3& clip, const Point& at);

  // Renaming inside a group keeps the object in the group: false, and nothing
  // changed, when a sibling holds the name asked for (a reserved name, three or
  // more characters beginning with "_", then becomes an automatic name).
  bool SetName(const std::string& name);
  const std::string& GetName() const { return name_; }
  SceneObjectGroup* GetParent() const { return parent_; }

  void Show();
  void Hide();
  bool IsShown() const { return visible_; }
  // Shown, and every group above shown too.
  bool IsVisible() const;

  void SetLayer(int layer) { layer_ = layer; }
  int GetLayer() const { return layer_; }

  Box3 GetContentBounds() {
    if (boundsDirty_) RefreshBounds();
    return contentBounds_;
  }
  const Box3& ContentBounds() {
    if (boundsDirty_) RefreshBounds();
    return contentBounds_;
  }
  void RefreshBounds();
  // Setting true marks every group above dirty as well.
  void SetBoundsDirty(bool dirty);
  bool IsBoundsDirty() const { return boundsDirty_; }

  void SetOrigin(const Point3& origin);
  const Point3& GetOrigin() const { return origin_; }
  void SetPosition(const Point3& position);
  Point3 GetPosition() const { return position_; }

  // A root stores the point as its position; a child is placed by its parent so
  // that its world position becomes the point.
  void SetWorldPosition(const Point3& worldPoint);
  void SetWorldPosition(int x, int y, int z) { SetWorldPosition(Point3(x, y, z)); }
  // Parent's GetChildWorldPosition of this object; its own position at a root.
  Point3 GetWorldPosition() const;

  // During a render pass the cached values, otherwise computed now.
  Point3 GetScreenPosition();
  Box3 GetScreenBounds();

  void EnableHitTest() { hitTestEnabled_ = true; }
  bool IsHitTestEnabled() const { return hitTestEnabled_; }

  void SetCollisionBounds(const CollisionBounds& bounds) { collisionBounds_ = bounds; }
  const CollisionBounds& GetCollisionBounds() const { return collisionBounds_; }
  // The collision bounds moved by (world position - origin).
  CollisionBounds GetWorldCollisionBounds() const;
  bool QueryCollisions(SceneObjectList& out) { return QueryCollisionsAt(Point3(), out); }
  bool QueryCollisionsAt(const Point3& offset, SceneObjectList& out);

  // Caches screen bounds and position for the pass and collects the drawables
  // when this object is shown. True when the list is not empty.
  bool Render(const Box3& clip, RenderList& list);

  // The screen position cached by the last render pass (the render list's
  // depth key).
  const Point3& GetCachedScreenPosition() const { return screenPosition_; }

 protected:
  // Cached values of the running render pass.
  const Box3& CachedScreenBounds() const { return screenBounds_; }
  bool IsRenderCached() const { return renderCached_; }

 private:
  friend class SceneObjectGroup;

  std::string name_;
  bool visible_ = true;
  bool hitTestEnabled_ = false;
  int layer_ = 0;
  Point3 origin_;
  SceneObjectGroup* parent_ = nullptr;  // not owned
  Point3 position_;
  Box3 contentBounds_;
  bool boundsDirty_ = true;
  CollisionBounds collisionBounds_;
  Point3 screenPosition_;
  Box3 screenBounds_;
  bool renderCached_ = false;
};

}  // namespace Qel
