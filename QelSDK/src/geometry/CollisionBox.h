#pragma once
// A collision box: an axis-aligned box, optionally rotated about the z axis
// through its centre. Unrotated boxes meet when their overlap is not empty
// (touching faces count); rotated ones are compared with a separating-axis test.

#include "QelSDK/src/geometry/CollisionBoundsDescriptor.h"

namespace Qel {

class CollisionBox : public CollisionBoundsDescriptor {
 public:
  static constexpr int kKind = 1;

  CollisionBox() = default;
  // angle: radians about z; 0 = axis-aligned.
  CollisionBox(const Box3& box, float angle) : box_(box), angle_(angle) {}
  CollisionBox(const CollisionBox&) = default;
  CollisionBox& operator=(const CollisionBox&) = default;

  std::unique_ptr<CollisionBoundsDescriptor> Clone() const override;
  int GetKind() const override { return kKind; }

  bool Equals(const CollisionBoundsDescriptor& other) const override;
  // The boxes are equal; the angle is not compared.
  bool EqualsBox(const CollisionBox& other) const override { return other.box_ == box_; }
  bool EqualsSegment(const CollisionSegment&) const override { return false; }
  bool EqualsSphere(const CollisionSphere&) const override { return false; }

  // The box becomes all 0; the angle stays.
  void Clear() override { box_.Clear(); }
  Box3 GetBox() const override { return box_; }
  void Translate(const Point3& offset) override { box_ += offset; }

  bool Intersects(const CollisionBoundsDescriptor& other) const override;
  bool IntersectsBox3(const Box3& box) const override;
  bool IntersectsCollisionBox(const CollisionBox& other) const override;
  bool IntersectsSegment(const CollisionSegment& segment) const override;
  bool IntersectsSphere(const CollisionSphere& sphere) const override;

  float GetAngle() const { return angle_; }

  // The box test of two boxes with their angles.
  static bool BoxesIntersect(const Box3& a, float angleA, const Box3& b, float angleB);

 private:
  Box3 box_;
  float angle_ = 0.0f;
};

}  // namespace Qel
