#pragma once
// A modal layer above a node: while it is shown the game is paused and only
// the overlay's objects (on the application clock) animate and take input. It
// has a scene group of its own (layer 1) and a list of its objects, and its
// own caption line (text, speaker name and bar, hidden until a caption shows)
// for the lines it speaks; its captions run on the application clock.

#include <memory>
#include <string>

#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "game/framework/dialogue/ClosedCaption.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/CCSound.h"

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
  // Makes the overlay's captions on first use and loads the caption file.
  bool LoadCaptions(const std::string& resourceName);
  // A captioned line of the overlay (not pausable, not streamed); when its
  // resource does not load, the same line on the resource "placeholder".
  std::unique_ptr<CCSound> CreateSpeech(const std::string& name, const std::string& resource, int cueId);

  ClosedCaption* GetCaptions() const { return captions_.get(); }
  TextObject* GetCaptionText() const { return captionText_.get(); }
  const std::string& GetName() const { return name_; }
  GameObjectList& GetObjects() { return objects_; }
  const std::shared_ptr<Qel::SceneObjectGroup>& GetGroup() const { return group_; }

 private:
  std::string name_;
  std::string groupName_;
  GameObjectList objects_;
  std::shared_ptr<Qel::SceneObjectGroup> group_;
  std::unique_ptr<ClosedCaption> captions_;
  std::unique_ptr<TextObject> captionText_;
  std::unique_ptr<TextObject> speakerText_;
  std::unique_ptr<Ambient> bar_;
};
