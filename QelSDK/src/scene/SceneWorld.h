#pragma once
// The root group of a scene. World coordinates of its children are their
// positions; the screen is the world mapped through its matrix (the identity)
// and moved by the world's own position, so a node scrolls by moving its world.

#include "QelSDK/src/geometry/Matrix4.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"

namespace Qel {

class SceneWorld : public SceneObjectGroup {
 public:
  SceneWorld* GetWorld() override { return this; }
  // The group rule, both corners then mapped through the matrix.
  void ComputeContentBounds(Box3& out) override;

  void WorldBoxToScreen(Box3& box) override;
  void WorldPointToScreen(Point3& point) override;
  void ScreenBoxToWorld(Box3& box) override;
  void ScreenPointToWorld(Point3& point) override;

  void Accept(SceneVisitor& visitor) override;

  // The child's position is the world point.
  void SetChildWorldPosition(SceneObject& child, const Point3& worldPoint) override;
  Point3 GetChildWorldPosition(const SceneObject& child) const override;
  bool QueryChildCollisions(SceneObject& child, const Point3& offset, SceneObjectList& out) override;

  const Matrix4& GetMatrix() const { return matrix_; }

 private:
  Matrix4 matrix_;
  // The matrix is the identity (nothing changes it): mapping is a move only.
  bool identity_ = true;
};

}  // namespace Qel
