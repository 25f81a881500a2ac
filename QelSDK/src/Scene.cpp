/*
 * Gathers, sorts and draws through a list that lives for one call.
 */
#include "Scene.h"

#include "RenderList.h"

namespace Qel {

void Scene::Draw(DrawingSurface* target, const Box3& view, const Point& at) {
  RenderList list;
  if (!world_.Render(view, list)) return;
  list.Sort();
  list.DrawAll(target, at);
}

}  // namespace Qel
