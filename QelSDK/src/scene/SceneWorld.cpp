/*
 * Ends the climb up the parent chain: here world coordinates are fixed, screen mapping is carried
 * out and collision queries turn into a search of the whole tree. Points pass through the matrix
 * and then the world's position on the way to the screen, and back in the opposite order.
 */
#include "QelSDK/src/scene/SceneWorld.h"

#include <algorithm>
#include <climits>

#include "QelSDK/src/scene/SceneVisitor.h"

namespace Qel {
namespace {

// The bounding box of the eight corners of `box`, each mapped by `map`.
template <typename Map>
Box3 MapCorners(const Box3& box, Map map) {
  int x1 = INT_MAX, y1 = INT_MAX, z1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN, z2 = INT_MIN;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the index picks one axis: corner 5 is binary 101 and takes x2, y1 and z2.
    Point3 p((corner & 1) ? box.x2 : box.x1, (corner & 2) ? box.y2 : box.y1, (corner & 4) ? box.z2 : box.z1);
    map(p);
    x1 = std::min(x1, p.x);
    y1 = std::min(y1, p.y);
    z1 = std::min(z1, p.z);
    x2 = std::max(x2, p.x);
    y2 = std::max(y2, p.y);
    z2 = std::max(z2, p.z);
  }
  return Box3(x1, y1, z1, x2, y2, z2);
}

}  // namespace

void SceneWorld::ComputeContentBounds(Box3& out) {
  SceneObjectGroup::ComputeContentBounds(out);
  if (identity_) return;
  matrix_.TransformPoint(out.x1, out.y1, out.z1);
  matrix_.TransformPoint(out.x2, out.y2, out.z2);
}

void SceneWorld::WorldPointToScreen(Point3& point) {
  if (!identity_) matrix_.TransformPoint(point.x, point.y, point.z);
  point += GetPosition();
}

void SceneWorld::WorldBoxToScreen(Box3& box) {
  // A pure move keeps the box aligned with the axes, so the corners need no separate mapping.
  if (identity_) {
    box += GetPosition();
    return;
  }
  box = MapCorners(box, [this](Point3& p) { WorldPointToScreen(p); });
}

void SceneWorld::ScreenPointToWorld(Point3& point) {
  point -= GetPosition();
  if (!identity_) matrix_.TransformPointTransposed(point.x, point.y, point.z);
}

void SceneWorld::ScreenBoxToWorld(Box3& box) {
  if (identity_) {
    box -= GetPosition();
    return;
  }
  box = MapCorners(box, [this](Point3& p) { ScreenPointToWorld(p); });
}

void SceneWorld::Accept(SceneVisitor& visitor) { visitor.VisitWorld(*this); }

void SceneWorld::SetChildWorldPosition(SceneObject& child, const Point3& worldPoint) { child.SetPosition(worldPoint); }

// The world's own position is left out here and enters in the screen mapping: a child at x 50 in a
// world at -200 has world x 50 and screen x -150.
Point3 SceneWorld::GetChildWorldPosition(const SceneObject& child) const { return child.GetPosition(); }

bool SceneWorld::QueryChildCollisions(SceneObject& child, const Point3& offset, SceneObjectList& out) {
  const CollisionBounds region = child.GetWorldCollisionBounds().Translated(offset);
  return HitTest(region, out, &child);
}

}  // namespace Qel
