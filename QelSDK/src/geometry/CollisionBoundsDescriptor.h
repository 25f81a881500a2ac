#pragma once
// The shape behind a scene object's collision bounds. Shapes compare and
// intersect each other by double dispatch: Intersects (other) asks the other
// shape to test itself against this one's concrete kind.

#include <memory>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/CollisionSegment.h"
#include "QelSDK/src/geometry/CollisionSphere.h"
#include "QelSDK/src/geometry/Point3.h"

namespace Qel {

class CollisionBox;

class CollisionBoundsDescriptor {
 public:
  CollisionBoundsDescriptor() = default;
  virtual ~CollisionBoundsDescriptor() = default;

  virtual std::unique_ptr<CollisionBoundsDescriptor> Clone() const = 0;
  // 1 for a collision box.
  virtual int GetKind() const = 0;

  virtual bool Equals(const CollisionBoundsDescriptor& other) const = 0;
  virtual bool EqualsBox(const CollisionBox& other) const = 0;
  virtual bool EqualsSegment(const CollisionSegment& segment) const = 0;
  virtual bool EqualsSphere(const CollisionSphere& sphere) const = 0;

  virtual void Clear() = 0;
  virtual Box3 GetBox() const = 0;
  virtual void Translate(const Point3& offset) = 0;

  virtual bool Intersects(const CollisionBoundsDescriptor& other) const = 0;
  virtual bool IntersectsBox3(const Box3& box) const = 0;
  virtual bool IntersectsCollisionBox(const CollisionBox& other) const = 0;
  virtual bool IntersectsSegment(const CollisionSegment& segment) const = 0;
  virtual bool IntersectsSphere(const CollisionSphere& sphere) const = 0;

 protected:
  CollisionBoundsDescriptor(const CollisionBoundsDescriptor&) = default;
  CollisionBoundsDescriptor& operator=(const CollisionBoundsDescriptor&) = default;
};

}  // namespace Qel
