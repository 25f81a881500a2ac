/*
 * Holds a shape through its base class and copies it with Clone, so a copy can be moved without
 * touching its source. Pair tests need a shape on both sides and are then decided by the shapes
 * themselves.
 */
#include "QelSDK/src/geometry/CollisionBounds.h"

#include "QelSDK/src/geometry/CollisionBox.h"

namespace Qel {

CollisionBounds::CollisionBounds(const CollisionBounds& other)
    : descriptor_(other.descriptor_ ? other.descriptor_->Clone() : nullptr) {}

CollisionBounds& CollisionBounds::operator=(const CollisionBounds& other) {
  // Self-assignment is skipped, as it would only clone the shape to replace itself.
  if (this != &other) descriptor_ = other.descriptor_ ? other.descriptor_->Clone() : nullptr;
  return *this;
}

void CollisionBounds::SetBox(const Box3& box, float angle) { descriptor_ = std::make_unique<CollisionBox>(box, angle); }

void CollisionBounds::Translate(const Point3& offset) {
  if (descriptor_) descriptor_->Translate(offset);
}

CollisionBounds CollisionBounds::Translated(const Point3& offset) const {
  CollisionBounds moved(*this);
  moved.Translate(offset);
  return moved;
}

bool CollisionBounds::Intersects(const CollisionBounds& other) const {
  if (!descriptor_ || !other.descriptor_) return false;
  return descriptor_->Intersects(*other.descriptor_);
}

bool CollisionBounds::IntersectsMoved(const CollisionBounds& other, const Point3& offset) const {
  if (!descriptor_ || !other.descriptor_) return false;
  // A box is copied and moved on the stack, sparing the Clone that Translated makes. The cast
  // relies on no other shape returning kKind.
  if (other.descriptor_->GetKind() == CollisionBox::kKind) {
    CollisionBox moved(static_cast<const CollisionBox&>(*other.descriptor_));
    moved.Translate(offset);
    return descriptor_->Intersects(moved);
  }
  return Intersects(other.Translated(offset));
}

}  // namespace Qel
