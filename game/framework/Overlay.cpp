/*
 * Keeps each added object in two places: the list that passes on updates and input, and the scene
 * group that places it in the scene. The group hangs under a scene's world while the overlay is
 * attached, and is emptied when the overlay is destroyed.
 */
#include "Overlay.h"

#include "GenericObject.h"
#include "MouseCursor.h"

// The name is cut to 31 characters first and the group name is built from the result, which relies
// on name_ being declared before groupName_.
Overlay::Overlay(const std::string& name)
    : name_(name.substr(0, 31)),
      groupName_(name_ + "OverlayGroup"),
      group_(std::make_shared<Qel::SceneObjectGroup>()) {
  group_->SetName(groupName_);
  group_->SetLayer(1);
}

Overlay::~Overlay() {
  group_->RemoveAllChildren();
  group_.reset();
}

bool Overlay::IsMouseOverHotspot() {
  const Qel::Point at = GetMouseCursor().GetPosition();
  for (GenericObject* object : objects_) {
    if (object->IsHotspot() && object->HitTest(at.x, at.y)) return true;
  }
  return false;
}

void Overlay::AttachToScene(Qel::Scene* scene) {
  if (scene) scene->GetWorld()->AddChild(group_);
}

void Overlay::DetachFromScene(Qel::Scene* scene) {
  // Removal goes by name, so the group must keep the name the constructor gave it.
  if (scene) scene->GetWorld()->RemoveChild(groupName_);
}

void Overlay::AddObject(GenericObject* object) {
  if (!object) return;
  object->AttachTo(group_);
  objects_.Add(object);
}

void Overlay::RemoveObject(GenericObject* object) {
  if (!object) return;
  objects_.Remove(object);
  group_->RemoveChild(object->GetName());
}
