/*
 * Picks one of three sequences from the mouse: a press shows pressed, a release goes back to
 * normal, and Update moves between normal and hover. Update also drops the pressed look once the
 * cursor has left the button. A disabled button keeps the look it had.
 */
#include "game/framework/objects/GameButton.h"

#include "game/framework/services/MouseCursor.h"

GameButton::GameButton(const std::string& name, const std::string& sprite, int clockKind)
    : Clickable(name, sprite, clockKind) {}

void GameButton::SetButtonState(int state) {
  if (state == buttonState_) return;
  // Read before PlaySequence changes the sequence. Frame 5 carries over to a sequence of 8 frames,
  // but not to one of 4.
  const int shownFrame = GetCurrentFrame();
  buttonState_ = state;
  PlaySequence(state, 0);
  if (shownFrame > 0 && shownFrame < GetFrameCount()) SetFrame(shownFrame);
}

bool GameButton::OnMouseDown(const MouseInputRecord& record) {
  if (!HitTest(record.x, record.y) || !IsEnabled()) return false;
  Clickable::OnMouseDown(record);
  if (buttonState_ != kPressed) SetButtonState(kPressed);
  return true;
}

bool GameButton::OnMouseUp(const MouseInputRecord& record) {
  if (!Clickable::OnMouseUp(record)) return false;
  // If the mouse is still over the button, the next Update turns normal into hover.
  if (buttonState_ == kPressed) SetButtonState(kNormal);
  return true;
}

void GameButton::Update() {
  if (IsEnabled()) {
    const Qel::Point at = GetMouseCursor().GetPosition();
    const bool hit = HitTest(at.x, at.y);
    if (buttonState_ != kNormal && !hit) {
      SetButtonState(kNormal);
    } else if (buttonState_ == kNormal && hit) {
      SetButtonState(kHover);
    }
  }
  Clickable::Update();
}
