#pragma once
// The drawables of one render pass, each with the part of it to draw, sorted
// by layer and then by screen depth (z) and drawn in that order, later entries
// over earlier ones.

#include <cstdint>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/Point.h"

namespace Qel {

class DrawingSurface;
class SceneObject;

class RenderList {
 public:
  struct Entry {
    SceneObject* drawable = nullptr;  // not owned
    // The visible part in the drawable's own screen space (relative to its
    // screen position).
    Box3 clip;
    // The top-left of the visible part relative to the top-left of the view.
    Point offset;
    int layer = 0;  // sort keys, taken when added
    int depth = 0;
  };

  // Appends; the sort keys are the drawable's layer and cached screen z.
  void Add(SceneObject* drawable, const Box3& clip, const Point& offset);
  // Stable: ascending layer, then ascending depth; ties keep the order in which
  // they were collected (the tree's depth-first name order).
  void Sort();
  bool IsEmpty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& GetEntries() const { return entries_; }

  // Each drawable's Draw (target, entry clip, at + entry offset), in list order.
  void DrawAll(DrawingSurface* target, const Point& at) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace Qel
