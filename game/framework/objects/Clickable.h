#pragma once
// A sprite object the player can click: while the mouse is over it the cursor
// shows its rollover shape; a press over it plays its click sound; a release
// over it posts the object event "clicked" (and takes the release).

#include <memory>
#include <string>

#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"

class Clickable : public SpriteObject {
 public:
  Clickable(const std::string& name, const std::string& sprite, int clockKind = kGameClock);
  ~Clickable() override;

  void OnTxtLine(const char* key, const char* value) override;
  // Enabled with a rollover cursor.
  bool IsHotspot() override { return enabled_ && rolloverCursor_ != -1; }
  // Plays the click sound when hit and enabled; never takes the press.
  bool OnMouseDown(const MouseInputRecord& record) override;
  // Posts "clicked" and takes the release when hit and enabled.
  bool OnMouseUp(const MouseInputRecord& record) override;
  void Update() override;

  void SetRolloverCursor(int id);
  int GetRolloverCursor() const { return rolloverCursor_; }
  // Replaces the click sound; null or empty: none.
  void SetClickSound(const char* resourceName);
  GameSound* GetClickSound() const { return clickSound_.get(); }
  void Enable();
  void Disable() { enabled_ = false; }
  bool IsEnabled() const { return enabled_; }
  bool IsHovered() const { return hovered_; }

 private:
  bool hovered_ = false;
  int rolloverCursor_ = -1;
  std::unique_ptr<GameSound> clickSound_;
  bool enabled_ = true;
};
