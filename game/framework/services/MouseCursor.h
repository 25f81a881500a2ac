#pragma once
// The game's own mouse cursor: a sprite whose sequences are the cursor shapes
// (the sequence number is the cursor id, see CursorFromName), placed every
// frame at the host's mouse position, clamped to a rectangle and moved by the
// shape's hot spot, above everything else (depth 9999). Every node attaches
// the cursor's group to its scene.

#include <array>
#include <string>

#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "QelSDK/src/sprite/Sprite.h"

class MouseCursor : public Qel::Periodical {
 public:
  static constexpr int kDepth = 9999;
  static constexpr int kHotspotCount = 32;

  MouseCursor() = default;
  ~MouseCursor() override = default;

  // Loads the cursor sprite (type "qela") on the application clock and shows
  // shape 0. A missing or damaged resource leaves the cursor without a sprite:
  // nothing is drawn. False then.
  bool Load(const std::string& resourceName);
  void Unload();
  void AttachToScene(Qel::Scene* scene);
  void DetachFromScene(Qel::Scene* scene);

  // Plays the shape's sequence from its first frame, unless it is already shown.
  void SetCursor(int id);
  int GetCursor() const { return currentId_; }
  // Whether the cursor sprite has a sequence for the shape.
  bool HasShape(int id) const { return sprite_ && sprite_->GetAnimation(id) != nullptr; }
  void Show();
  void Hide();
  bool IsVisible() const { return visible_; }
  // The clamped mouse position; (-9999, -9999) while hidden.
  Qel::Point GetPosition() const { return position_; }
  void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }
  bool IsInputEnabled() const { return inputEnabled_; }
  // Visible with input enabled: nodes and objects take mouse input only then.
  bool MayClick() const { return visible_ && inputEnabled_; }
  void SetHotspot(int id, const Qel::Point& offset);
  Qel::Point GetHotspot(int id) const;
  void SetClampRect(const Qel::Rect& rect) { clampRect_ = rect; }
  const Qel::Rect& GetClampRect() const { return clampRect_; }

  int Update() override;
  void UpdatePosition();

  Qel::Sprite* GetSprite() const { return sprite_.get(); }
  const std::shared_ptr<Qel::SceneObjectGroup>& GetGroup() const { return group_; }

 private:
  void MakeGroup();

  int currentId_ = -1;
  Qel::SpritePtr sprite_;
  std::shared_ptr<Qel::SceneObjectGroup> group_;
  Qel::Point position_;
  bool visible_ = true;
  bool inputEnabled_ = true;
  std::array<Qel::Point, kHotspotCount> hotspots_{};
  Qel::Rect clampRect_{-10000, -10000, 10000, 10000};
};

MouseCursor& GetMouseCursor();
// A fresh cursor for the next run of the game in the same process.
void ResetMouseCursor();
