#pragma once
// An inner node of the scene graph: children held by name (ordered byte-wise),
// owned through shared pointers; each child knows the group as its parent.
//
// Adding: a name of three or more characters beginning with "_" is reserved
// for automatic names and is cleared; an empty name becomes "_" and the next
// value of a process-wide counter ("_1", "_2", ...), skipping names the group
// already holds. A taken name, a null child or a child already held leaves
// everything unchanged.

#include <cstdint>
#include <map>
#include <string>

#include "QelSDK/src/scene/SceneObject.h"

namespace Qel {

class SceneObjectGroup : public SceneObject {
 public:
  using ChildMap = std::map<std::string, SceneObjectPtr>;

  SceneObjectGroup() = default;
  // Children that outlive the group lose their parent link.
  ~SceneObjectGroup() override;

  // The union of the parent bounds of the visible children.
  void ComputeContentBounds(Box3& out) override;
  // The union of the screen bounds of the visible children.
  Box3 ComputeScreenBounds() override;
  // A group with hit testing enabled is tested as one leaf (its children are
  // not); otherwise its children are tested in name order.
  bool HitTest(const CollisionBounds& region, SceneObjectList& out, const SceneObject* exclude) override;

  void AddChild(const SceneObjectPtr& child) override;
  bool RemoveChild(const std::string& name) override;
  void RemoveAllChildren() override;
  SceneObjectPtr FindChild(const std::string& name) const override;

  void Accept(SceneVisitor& visitor) override;
  void AcceptChildren(SceneVisitor& visitor) override;

  // Sets the child's position so that its world position becomes the point.
  void SetChildWorldPosition(SceneObject& child, const Point3& worldPoint) override;
  // World position + the child's position - origin.
  Point3 GetChildWorldPosition(const SceneObject& child) const override;

  // Nothing when the group's screen bounds miss the clip; otherwise renders
  // every child in name order.
  bool CollectDrawables(const Box3& clip, RenderList& list) override;

  const ChildMap& GetChildren() const { return children_; }
  size_t GetChildCount() const { return children_.size(); }

 protected:
  // The name AddChild would give a child asking for `requested`.
  std::string ResolveChildName(const std::string& requested) const;

 private:
  friend class SceneObject;

  ChildMap children_;
};

}  // namespace Qel
