#pragma once
// What a node shows: a world holding the node's scene objects, drawn each frame
// sorted by layer and depth.

#include "Box3.h"
#include "Point.h"
#include "SceneWorld.h"

namespace Qel {

class DrawingSurface;

class Scene {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneWorld* GetWorld() { return &world_; }

  // Renders the world's visible drawables that meet the view into a render
  // list, sorts it and draws it on the target, the view's top-left at `at`.
  void Draw(DrawingSurface* target, const Box3& view, const Point& at);

 private:
  SceneWorld world_;
};

}  // namespace Qel
