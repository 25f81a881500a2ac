#pragma once
// A node as the objects in it see it: objects join its active objects (and its
// scene) and leave them again. GameNode is one; a particle joins the current
// node this way.

class GenericObject;

class IObjectHost {
 public:
  virtual ~IObjectHost() = default;

  virtual void AddObject(GenericObject* object) = 0;
  virtual void RemoveObject(GenericObject* object) = 0;
};
