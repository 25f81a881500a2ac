#pragma once
// The always-present panel of a node: a scene group of its own (layer 1) with
// a list of objects that the derived HUD makes and owns. The node offers input
// to the HUD after the overlay and before its own objects, and every clicked
// event to the HUD first.

#include <memory>
#include <string>

#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "game/framework/objects/GameObjectList.h"

class Hud {
 public:
  explicit Hud(const std::string& name);
  virtual ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // Both return the visible flag from before the call.
  virtual bool Show();
  virtual bool Hide();
  virtual bool IsMouseOverHotspot();
  virtual void Update();
  virtual bool OnMouseDown(const MouseInputRecord& record) { return objects_.OnMouseDown(record); }
  virtual bool OnMouseUp(const MouseInputRecord& record) { return objects_.OnMouseUp(record); }
  virtual bool OnRightMouseDown(const MouseInputRecord& record) { return objects_.OnRightMouseDown(record); }
  virtual bool OnRightMouseUp(const MouseInputRecord& record) { return objects_.OnRightMouseUp(record); }
  virtual bool OnChar(int keyCode) { return objects_.OnChar(keyCode); }
  virtual bool OnKeyUp(int keyCode) { return objects_.OnKeyUp(keyCode); }
  virtual bool OnKeyDown(int keyCode) { return objects_.OnKeyDown(keyCode); }
  // True takes the click away from the node.
  virtual bool OnObjectClicked(GenericObject* /*object*/) { return false; }

  void AttachToScene(Qel::Scene* scene);
  void DetachFromScene(Qel::Scene* scene);
  void AddObject(GenericObject* object);
  void RemoveObject(GenericObject* object);

  const std::string& GetName() const { return name_; }
  bool IsVisible() const { return visible_; }
  GameObjectList& GetObjects() { return objects_; }
  const std::shared_ptr<Qel::SceneObjectGroup>& GetGroup() const { return group_; }

 private:
  std::string name_;
  std::string groupName_;
  GameObjectList objects_;
  std::shared_ptr<Qel::SceneObjectGroup> group_;
  bool visible_ = true;
};
