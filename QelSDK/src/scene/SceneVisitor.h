#pragma once
// A walker of the scene graph (SceneObject::Traverse): one operation per kind
// of object, each doing nothing unless overridden.

namespace Qel {

class SceneDrawable;
class SceneObjectGroup;
class SceneWorld;
class Sprite;
class StaticText;

class SceneVisitor {
 public:
  virtual ~SceneVisitor() = default;

  virtual void VisitDrawable(SceneDrawable&) {}
  virtual void VisitGroup(SceneObjectGroup&) {}
  virtual void VisitSprite(Sprite&) {}
  virtual void VisitStaticText(StaticText&) {}
  virtual void VisitWorld(SceneWorld&) {}
};

}  // namespace Qel
