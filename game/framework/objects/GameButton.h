#pragma once
// A clickable with three looks: normal (sequence 0), pressed (1) and hover (2).
// A change of look keeps the frame index when the new sequence is long enough,
// so pulsing buttons stay in step.

#include <string>

#include "game/framework/objects/Clickable.h"

class GameButton : public Clickable {
 public:
  static constexpr int kNormal = 0;
  static constexpr int kPressed = 1;
  static constexpr int kHover = 2;

  GameButton(const std::string& name, const std::string& sprite, int clockKind = kGameClock);

  bool OnMouseDown(const MouseInputRecord& record) override;
  bool OnMouseUp(const MouseInputRecord& record) override;
  void Update() override;

  int GetButtonState() const { return buttonState_; }
  void SetButtonState(int state);

 private:
  int buttonState_ = kNormal;
};
