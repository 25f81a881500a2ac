/*
 * Draws a scene in one call; the render list lives just for that call, so nothing collected
 * carries over.
 */
#include "QelSDK/src/scene/Scene.h"

#include "QelSDK/src/scene/RenderList.h"

namespace Qel {

void Scene::Draw(DrawingSurface* target, const Box3& view, const Point& at) {
  tileCache_.Draw(target, Rect(view.x1, view.y1, view.x2, view.y2), at);
  RenderList list;
  if (!world_.Render(view, list)) return;
  list.Sort();
  list.DrawAll(target, at);
}

}  // namespace Qel
