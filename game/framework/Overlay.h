#pragma once
// A modal layer above a node: while it is shown the game is paused and only
// the overlay's objects (on the application clock) animate and take input. It
// has a scene group of its own (layer 1) and a list of its objects.

#include <memory>
#include <string>

#include "GameObjectList.h"
#include "Scene.h"
#include "SceneObjectGroup.h"

class Overlay {
 public:
  explicit Overlay(const std::string& name);
  virtual ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Update() { objects_.UpdateAll(); }
  virtual bool IsMouseOverHotspot();
  virtual bool OnMouseDown(const MouseInputRecord& record) { return objects_.OnMouseDown(record); }
  virtual bool OnMouseUp(const MouseInputRecord& record) { return objects_.OnMouseUp(record); }
  virtual bool OnRightMouseDown(const MouseInputRecord& record) { return objects_.OnRightMouseDown(record); }
  virtual bool OnRightMouseUp(const MouseInputRecord& record) { return objects_.OnRightMouseUp(record); }
  virtual bool OnChar(int keyCode) { return objects_.OnChar(keyCode); }
  virtual bool OnKeyUp(int keyCode) { return objects_.OnKeyUp(keyCode); }
  virtual bool OnKeyDown(int keyCode) { return objects_.OnKeyDown(keyCode); }

  void AttachToScene(Qel::Scene* scene);
  void DetachFromScene(Qel::Scene* scene);
  void AddObject(GenericObject* object);
  void RemoveObject(GenericObject* object);

  const std::string& GetName() const { return name_; }
  GameObjectList& GetObjects() { return objects_; }
  const std::shared_ptr<Qel::SceneObjectGroup>& GetGroup() const { return group_; }

 private:
  std::string name_;
  std::string groupName_;
  GameObjectList objects_;
  std::shared_ptr<Qel::SceneObjectGroup> group_;
};
