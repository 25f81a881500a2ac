#pragma once
// A leaf of the scene graph that draws itself: its screen bounds follow from
// its screen position, and a render pass puts it on the render list with the
// part of it that lies in the view.

#include "QelSDK/src/scene/SceneObject.h"

namespace Qel {

class SceneDrawable : public SceneObject {
 public:
  // The screen box mapped back to world, - world position + position.
  Box3 GetParentBounds() override;
  // Anchored bounds + screen position.
  Box3 ComputeScreenBounds() override;
  void Accept(SceneVisitor& visitor) override;
  // Appends itself when its screen bounds meet the clip with positive width
  // and height.
  bool CollectDrawables(const Box3& clip, RenderList& list) override;
};

}  // namespace Qel
