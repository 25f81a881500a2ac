#pragma once
// What a node shows: a background tile cache and a world holding the node's
// scene objects, drawn each frame (the background first, then the objects
// sorted by layer and depth).

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/scene/BackgroundTileCache.h"
#include "QelSDK/src/scene/SceneWorld.h"

namespace Qel {

class DrawingSurface;

class Scene {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneWorld* GetWorld() { return &world_; }
  BackgroundTileCache* GetTileCache() { return &tileCache_; }

  // Draws the tile cache's background under the view's x/y rectangle, then
  // renders the world's visible drawables that meet the view into a render
  // list, sorts it and draws it on the target, the view's top-left at `at`.
  void Draw(DrawingSurface* target, const Box3& view, const Point& at);

 private:
  BackgroundTileCache tileCache_;
  SceneWorld world_;
};

}  // namespace Qel
