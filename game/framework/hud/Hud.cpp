/*
 * Keeps a list of objects and a scene group in step, so that an object added here is both updated
 * and part of the scene. The group enters a scene's world by pointer and leaves it by name.
 * Visibility is one flag, which starts true.
 */
#include "game/framework/hud/Hud.h"

#include "game/framework/objects/GenericObject.h"
#include "game/framework/services/MouseCursor.h"

// The name is cut to 31 characters before the suffix, so the group name can reach 39.
Hud::Hud(const std::string& name)
    : name_(name.substr(0, 31)), groupName_(name_ + "HudGroup"), group_(std::make_shared<Qel::SceneObjectGroup>()) {
  group_->SetName(groupName_);
  group_->SetLayer(1);
}

Hud::~Hud() {
  group_->RemoveAllChildren();
  group_.reset();
}

bool Hud::Show() {
  const bool was = visible_;
  if (!visible_) {
    visible_ = true;
    group_->Show();
  }
  return was;
}

bool Hud::Hide() {
  const bool was = visible_;
  if (visible_) {
    visible_ = false;
    group_->Hide();
  }
  return was;
}

bool Hud::IsMouseOverHotspot() {
  // A hidden HUD keeps its objects, so they must not count as hotspots.
  if (!visible_) return false;
  const Qel::Point at = GetMouseCursor().GetPosition();
  for (GenericObject* object : objects_) {
    if (object->IsHotspot() && object->HitTest(at.x, at.y)) return true;
  }
  return false;
}

void Hud::Update() { objects_.UpdateAll(); }

void Hud::AttachToScene(Qel::Scene* scene) {
  if (scene) scene->GetWorld()->AddChild(group_);
}

void Hud::DetachFromScene(Qel::Scene* scene) {
  if (scene) scene->GetWorld()->RemoveChild(groupName_);
}

void Hud::AddObject(GenericObject* object) {
  if (!object) return;
  object->AttachTo(group_);
  objects_.Add(object);
}

void Hud::RemoveObject(GenericObject* object) {
  if (!object) return;
  objects_.Remove(object);
  group_->RemoveChild(object->GetName());
}
