/*
 * Holds a layer's objects in a list and a scene group, along with a caption line made of two texts
 * and a bar. The constructor makes the line hidden; LoadCaptions wires it to a ClosedCaption, and
 * CreateSpeech hands that to the sounds it makes. LoadCaptions therefore comes before
 * CreateSpeech, and the destructor stops the captions before it frees the objects they use.
 */
#include "game/framework/hud/Overlay.h"

#include "game/framework/objects/GenericObject.h"
#include "game/framework/services/MouseCursor.h"

Overlay::Overlay(const std::string& name)
    : name_(name.substr(0, 31)), groupName_(name_ + "OverlayGroup"), group_(std::make_shared<Qel::SceneObjectGroup>()) {
  group_->SetName(groupName_);
  group_->SetLayer(1);

  captionText_ = std::make_unique<TextObject>("overlayCCtext", "courier", 10);
  captionText_->SetFont("Arial", 2, 14);
  captionText_->SetPosition(120.0f, 0.0f);
  // One step above the bar at kDepth - 2, and still below the cursor's own depth.
  captionText_->SetZ(MouseCursor::kDepth - 1);
  captionText_->SetColor(Qel::Color(255, 255, 255, 255));
  captionText_->SetWidth(680);
  captionText_->SetHeight(40);
  captionText_->Hide();
  AddObject(captionText_.get());

  speakerText_ = std::make_unique<TextObject>("overlayCCname", "courier", 10);
  speakerText_->SetFont("Arial", 2, 14);
  speakerText_->SetPosition(0.0f, 0.0f);
  speakerText_->SetZ(MouseCursor::kDepth - 1);
  speakerText_->SetColor(Qel::Color(255, 255, 255, 255));
  speakerText_->SetWidth(100);
  speakerText_->SetHeight(40);
  speakerText_->SetAlignment(2);
  speakerText_->Hide();
  AddObject(speakerText_.get());

  bar_ = std::make_unique<Ambient>("overlayCCbar", "ccBar", SpriteObject::kApplicationClock);
  bar_->SetPosition(0.0f, 0.0f);
  bar_->SetZ(MouseCursor::kDepth - 2);
  bar_->Hide();
  AddObject(bar_.get());
}

Overlay::~Overlay() {
  // The captions were given raw pointers to the bar and both texts, so they stop and go first.
  if (captions_) {
    captions_->Stop();
    captions_.reset();
  }
  for (GenericObject* object :
       {static_cast<GenericObject*>(bar_.get()), static_cast<GenericObject*>(captionText_.get()),
        static_cast<GenericObject*>(speakerText_.get())}) {
    // Each object leaves the list and the group before the resets below free it.
    RemoveObject(object);
  }
  bar_.reset();
  captionText_.reset();
  speakerText_.reset();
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

bool Overlay::LoadCaptions(const std::string& resourceName) {
  // Later calls load into the same object, so the pointer given to earlier sounds stays valid.
  if (!captions_)
    captions_ = std::make_unique<ClosedCaption>(bar_.get(), speakerText_.get(), captionText_.get(), false);
  return captions_->Load(resourceName);
}

std::unique_ptr<CCSound> Overlay::CreateSpeech(const std::string& name, const std::string& resource, int cueId) {
  // The captions pointer is null until LoadCaptions has run.
  auto speech =
      std::make_unique<CCSound>(name, resource, captions_.get(), cueId, SoundPause::kPlaysOn, SoundStorage::kMemory);
  // Name and cue stay the same and only the sound resource is replaced; the caller gets an object
  // either way.
  if (!speech->IsLoaded())
    speech = std::make_unique<CCSound>(name, "placeholder", captions_.get(), cueId, SoundPause::kPlaysOn,
                                       SoundStorage::kMemory);
  return speech;
}
