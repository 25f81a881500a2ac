/*
 * Collects drawables through Add, orders them in Sort and draws them in DrawAll, which does not
 * sort by itself, so Sort has to follow the last Add.
 */
#include "QelSDK/src/scene/RenderList.h"

#include <algorithm>

#include "QelSDK/src/scene/SceneObject.h"

namespace Qel {

void RenderList::Add(SceneObject* drawable, const Box3& clip, const Point& offset) {
  if (!drawable) return;
  // Layer or depth changes made after this do not affect the order.
  entries_.push_back({drawable, clip, offset, drawable->GetLayer(), drawable->GetCachedScreenPosition().z});
}

void RenderList::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.depth < b.depth;
  });
}

void RenderList::DrawAll(DrawingSurface* target, const Point& at) const {
  for (const Entry& entry : entries_) entry.drawable->Draw(target, entry.clip, at + entry.offset);
}

}  // namespace Qel
