/*
 * Clips a leaf to the view during Render, which must have filled the screen caches read here.
 */
#include "QelSDK/src/scene/SceneDrawable.h"

#include "QelSDK/src/scene/RenderList.h"
#include "QelSDK/src/scene/SceneVisitor.h"

namespace Qel {

Box3 SceneDrawable::GetParentBounds() {
  Box3 box = GetScreenBounds();
  ScreenBoxToWorld(box);
  return box - GetWorldPosition() + GetPosition();
}

Box3 SceneDrawable::ComputeScreenBounds() { return GetAnchoredBounds() + GetScreenPosition(); }

void SceneDrawable::Accept(SceneVisitor& visitor) { visitor.VisitDrawable(*this); }

bool SceneDrawable::CollectDrawables(const Box3& clip, RenderList& list) {
  Box3 visible;
  Box3::Intersect(CachedScreenBounds(), clip, visible);
  if (visible.Width() <= 0 || visible.Height() <= 0) return false;
  // With visible x from 120, screen position 100 and clip x from 50, the part starts at 20 and
  // lands 70 right of the target point.
  list.Add(this, visible - GetCachedScreenPosition(), Point(visible.x1 - clip.x1, visible.y1 - clip.y1));
  return true;
}

}  // namespace Qel
