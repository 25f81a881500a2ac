#pragma once
// A sphere for collision tests: a centre and a whole-pixel radius.

#include <cstdint>

#include "QelSDK/src/geometry/Point3.h"

namespace Qel {

struct CollisionSphere {
  Point3 centre;
  int32_t radius = 0;
};

}  // namespace Qel
