#pragma once
// The collision bounds of a scene object: one owned shape, or none (empty).
// Copies are deep: every holder owns its own shape.

#include <memory>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/CollisionBoundsDescriptor.h"
#include "QelSDK/src/geometry/Point3.h"

namespace Qel {

class CollisionBounds {
 public:
  CollisionBounds() = default;
  CollisionBounds(const CollisionBounds& other);
  CollisionBounds& operator=(const CollisionBounds& other);
  CollisionBounds(CollisionBounds&&) noexcept = default;
  CollisionBounds& operator=(CollisionBounds&&) noexcept = default;
  ~CollisionBounds() = default;

  // Replaces the held shape with a collision box.
  void SetBox(const Box3& box, float angle = 0.0f);
  void Clear() { descriptor_.reset(); }
  bool IsEmpty() const { return descriptor_ == nullptr; }
  const CollisionBoundsDescriptor* GetDescriptor() const { return descriptor_.get(); }

  // Moves the held shape (nothing when empty).
  void Translate(const Point3& offset);
  CollisionBounds Translated(const Point3& offset) const;

  // False when either holder is empty.
  bool Intersects(const CollisionBounds& other) const;
  // Intersects (other moved by offset), without copying other's shape on the heap.
  bool IntersectsMoved(const CollisionBounds& other, const Point3& offset) const;

 private:
  std::unique_ptr<CollisionBoundsDescriptor> descriptor_;
};

}  // namespace Qel
