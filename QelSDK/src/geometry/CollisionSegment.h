#pragma once
// A line segment for collision tests: from start to start + vector.

#include "QelSDK/src/geometry/Point3.h"

namespace Qel {

struct CollisionSegment {
  Point3 start;
  Point3 vector;

  constexpr Point3 End() const { return start + vector; }
};

}  // namespace Qel
