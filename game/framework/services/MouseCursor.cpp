/*
 * Keeps one cursor for the process, made on first use, whose sprite hangs in a group that can be
 * attached to one scene after another. Load fills the group, AttachToScene adds it to the scene's
 * world and starts the periodic updates, and Update moves the sprite to the clamped mouse
 * position. Visibility and shape are remembered without a sprite, but a successful Load goes back
 * to shape 0.
 */
#include "game/framework/services/MouseCursor.h"

#include <algorithm>
#include <memory>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/sprite/LoadSprite.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/IGameApp.h"

namespace {

std::unique_ptr<MouseCursor>& CursorSlot() {
  static std::unique_ptr<MouseCursor> cursor;
  return cursor;
}

}  // namespace

MouseCursor& GetMouseCursor() {
  auto& slot = CursorSlot();
  if (!slot) slot = std::make_unique<MouseCursor>();
  return *slot;
}

void ResetMouseCursor() {
  // Unload stops the updates and empties the group, which a scene may still share after the cursor
  // is gone.
  if (CursorSlot()) CursorSlot()->Unload();
  CursorSlot().reset();
}

void MouseCursor::MakeGroup() {
  // Load and AttachToScene both come through here, so either may run first and they share one
  // group.
  if (group_) return;
  group_ = std::make_shared<Qel::SceneObjectGroup>();
  group_->SetName("CursorGroup");
  group_->SetLayer(0);
  // Applies a Hide that was called before the group existed.
  if (!visible_) group_->Hide();
}

bool MouseCursor::Load(const std::string& resourceName) {
  MakeGroup();
  Qel::StreamPtr stream =
      Qel::GetResourceManager()->Open(Qel::HashName(resourceName), Qel::SpriteLoader::kResourceType);
  if (!stream) {
    Qel::DebugLog("WARN: MouseCursor: no cursor sprite '%s'\n", resourceName.c_str());
    return false;
  }
  Qel::DisplayDevice* display = GetApp() ? GetApp()->GetDisplay() : nullptr;
  Qel::SpritePtr sprite = Qel::LoadSprite(stream.get(), display, 0, GetApplicationClock(), 1);
  if (!sprite) {
    Qel::DebugLog("WARN: MouseCursor: cursor sprite '%s' is damaged\n", resourceName.c_str());
    return false;
  }
  // The old sprite is taken out only once the new one has loaded, so a failed load keeps the
  // earlier cursor.
  if (sprite_) group_->RemoveChild(sprite_->GetName());
  sprite_ = sprite;
  sprite_->SetName("MouseCursor");
  // Without this reset SetCursor would return early if shape 0 was already current, and the new
  // sprite would not be told to play it.
  currentId_ = -1;
  SetCursor(0);
  group_->AddChild(sprite_);
  return true;
}

void MouseCursor::Unload() {
  Stop();
  if (group_) group_->RemoveAllChildren();
  if (sprite_) sprite_->Stop();
  sprite_.reset();
  group_.reset();
  currentId_ = -1;
}

void MouseCursor::AttachToScene(Qel::Scene* scene) {
  if (!scene) return;
  MakeGroup();
  scene->GetWorld()->AddChild(group_);
  Start();
}

void MouseCursor::DetachFromScene(Qel::Scene* scene) {
  if (scene) scene->GetWorld()->RemoveChild("CursorGroup");
  Stop();
}

void MouseCursor::SetCursor(int id) {
  if (id == currentId_) return;
  if (sprite_) sprite_->Play(id, 0);
  currentId_ = id;
}

void MouseCursor::Show() {
  if (visible_) return;
  if (group_) group_->Show();
  visible_ = true;
  // Hide left position_ at its off-screen value, so it is refreshed now instead of at the next
  // update.
  UpdatePosition();
}

void MouseCursor::Hide() {
  if (!visible_) return;
  if (group_) group_->Hide();
  visible_ = false;
  position_ = Qel::Point(-9999, -9999);
}

void MouseCursor::SetHotspot(int id, const Qel::Point& offset) {
  if (id >= 0 && id < kHotspotCount) hotspots_[static_cast<size_t>(id)] = offset;
}

Qel::Point MouseCursor::GetHotspot(int id) const {
  // Ids outside 0 to 31 have no entry: SetHotspot ignores them, and a default point comes back
  // here.
  return id >= 0 && id < kHotspotCount ? hotspots_[static_cast<size_t>(id)] : Qel::Point();
}

int MouseCursor::Update() {
  if (visible_) UpdatePosition();
  return -1;
}

void MouseCursor::UpdatePosition() {
  Qel::DisplayDevice* display = GetApp() ? GetApp()->GetDisplay() : nullptr;
  Qel::Point p = display ? display->GetCursorPosition() : Qel::Point();
  p.x = std::max(p.x, clampRect_.left);
  p.y = std::max(p.y, clampRect_.top);
  p.x = std::min(p.x, clampRect_.right);
  p.y = std::min(p.y, clampRect_.bottom);
  // Stored before the hot spot is taken off: with the mouse at (100, 50) and a hot spot of (8, 4),
  // position_ is (100, 50) and the sprite goes to (92, 46).
  position_ = p;
  const Qel::Point hot = GetHotspot(currentId_);
  if (currentId_ >= 0) {
    p.x -= hot.x;
    p.y -= hot.y;
  }
  if (sprite_) sprite_->SetWorldPosition(p.x, p.y, kDepth);
}
